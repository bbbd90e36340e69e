// The models of the content folder, by their path under it ("models/tiger.glb"), each read
// once and shared by every renderer that shows it. A headless run reads only what the content
// check and the game's timing need (clips, their lengths, bounds); a window reads the vertices
// and pixels too. A model that cannot be read is remembered with its message, so it is named
// the same way wherever it is asked for, and once in `faults()` however many objects show it.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/status.h"
#include "engine/core/world.h"
#include "engine/mesh_asset/model_asset.h"
#include "engine/mesh_asset/model_loader.h"

namespace engine {

class ModelLibrary : public Service {
  public:
    ModelLibrary(std::filesystem::path contentRoot, ModelLoadOptions options);

    // A failure names the file and the fault.
    Result<std::shared_ptr<const ModelAsset>> model(const std::string& path);
    // One message for each model file asked for that could not be read, by path.
    std::vector<std::string> faults() const;
    const ModelLoadOptions& options() const { return options_; }
    // While the model files are still on their way (the page fetches them after its first
    // screen), asking for one reads nothing and remembers nothing: the answer is a failure that
    // says so, and the first ask once they are in reads the file.
    void setFilesArriving(bool arriving) { arriving_ = arriving; }
    const std::filesystem::path& contentRoot() const { return root_; }

  private:
    std::filesystem::path root_;
    ModelLoadOptions options_;
    bool arriving_ = false;
    std::map<std::string, Result<std::shared_ptr<const ModelAsset>>, std::less<>> models_;
};

// Whether `path` is a plain relative path under the content folder (no "..", not absolute)
// ending in `extension`; a failure says what is wrong with it.
Status checkContentPath(const std::string& path, std::string_view extension);

}  // namespace engine
