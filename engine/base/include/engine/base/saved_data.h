// The signal that saved data has just changed on disk. In the browser build the data folder
// lives in the page's memory, and this asks the page to copy it to the browser's lasting storage
// (app/web/saved_data.js); on the desktop files last by themselves and it does nothing.
#pragma once

namespace engine {

// Safe to call from inside a write: the copy starts once the call that wrote has returned.
void savedDataChanged();

}  // namespace engine
