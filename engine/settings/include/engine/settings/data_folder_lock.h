// One game per data folder: a lock on "menagerie.lock" in the folder, held for as long as the
// game runs and let go by the system when the process ends however it ends. A second game on
// the same folder is refused with one line instead of sharing the player's progress with the
// first; games on folders of their own (headless runs, tests) never meet.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include "engine/base/status.h"

namespace engine {

class DataFolderLock {
  public:
    static constexpr const char* kFileName = "menagerie.lock";

    // Takes the folder for this process. Fails, with one line naming the folder, while another
    // live process holds it. A folder where the lock cannot even be opened (read-only, say) is
    // used unlocked: nothing can be written there for two games to fight over.
    static Result<std::unique_ptr<DataFolderLock>> take(const std::filesystem::path& folder);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

  private:
    explicit DataFolderLock(int descriptor) : descriptor_(descriptor) {}
    int descriptor_;
    std::optional<std::pair<unsigned long long, unsigned long long>> identity_;  // held file
};

}  // namespace engine
