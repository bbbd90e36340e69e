// Saved progress in the page. The game keeps its data folder (MENAGERIE_DATA_DIR) in /saves, a
// folder backed by the browser's IndexedDB: it is read in before the game starts, and copied out
// after each settings write (the game calls Module.copySavedData) and whenever the page is
// hidden or left. A browser that refuses the storage (private windows, a full quota) gets one
// message on screen, and the game plays on without saving.
var savedData = {folder: '/saves', loaded: false, copying: false, again: false, refused: false};

function refuseSavedData(reason) {
  if (savedData.refused) return;
  savedData.refused = true;
  console.warn('saved progress is off: ' + reason);
  if (Module.showMessage) {
    Module.showMessage('This browser keeps no saved data here, so progress will not be kept ' +
                       'after the page closes.');
  }
}

Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  ENV.MENAGERIE_DATA_DIR = savedData.folder;
  FS.mkdir(savedData.folder);
  if (typeof indexedDB === 'undefined') {
    refuseSavedData('no IndexedDB');
    return;
  }
  try {
    FS.mount(IDBFS, {}, savedData.folder);
  } catch (error) {
    refuseSavedData(String(error));
    return;
  }
  addRunDependency('saved-data');
  FS.syncfs(true, function(error) {
    if (error) refuseSavedData(String(error));
    savedData.loaded = true;
    removeRunDependency('saved-data');
  });
});

// One copy at a time; a write during a copy asks for one more after it.
Module.copySavedData = function() {
  if (savedData.refused || !savedData.loaded) return;
  if (savedData.copying) {
    savedData.again = true;
    return;
  }
  savedData.copying = true;
  FS.syncfs(false, function(error) {
    savedData.copying = false;
    if (error) refuseSavedData(String(error));
    if (savedData.again) {
      savedData.again = false;
      Module.copySavedData();
    }
  });
};

if (typeof window !== 'undefined') {
  window.addEventListener('pagehide', function() { Module.copySavedData(); });
  document.addEventListener('visibilitychange', function() {
    if (document.visibilityState === 'hidden') Module.copySavedData();
  });
}
