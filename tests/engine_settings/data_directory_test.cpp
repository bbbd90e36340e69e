// Where saved data goes: an explicit override, then the game's own variable, then the XDG data
// folder, then the home folder; the chosen folder is created.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/settings/settings_store.h"
#include "settings_test_support.h"

namespace {

// Checks how resolveDataDirectory picks a folder from an override and three environment variables,
// and that it creates the one it picks. The fixture saves these variables and restores them, since
// they belong to the whole test process. A table of cases sets all three variables anew for each
// lookup, with its paths placed under a scratch folder.
const char* const kVariables[] = {"MENAGERIE_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Saves the variables the lookup reads and puts them back afterwards.
class DataDirectoryTest : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // The text is copied because a later setenv may invalidate getenv's pointer; nullopt
            // keeps an unset variable apart from an empty one.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        // Values are matched to names by position, so saved_ must keep the order of kVariables.
        for (std::size_t i = 0; i < std::size(kVariables); ++i)
            set(kVariables[i], saved_[i]);
    }
    static void set(const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }

    settings_test::ScratchFolder folder_;
    std::vector<std::optional<std::string>> saved_;
};

struct Precedence {
    const char* name;
    bool withOverride;
    std::optional<std::string> gameVariable, xdgDataHome, home;  // relative to the scratch folder
    std::string expected;                                        // likewise
};

TEST_F(DataDirectoryTest, FollowsOverrideThenGameVariableThenXdgThenHome) {
    const auto in = [&](const std::optional<std::string>& name) -> std::optional<std::string> {
        if (!name) return std::nullopt;
        // Joining these to the scratch folder would turn the empty and relative cases into
        // ordinary absolute paths.
        if (name->empty() || name->front() == '.') return *name;  // kept as given
        return (folder_ / *name).string();
    };
    const Precedence cases[] = {
        {"override wins", true, "game", "xdg", "home", "override"},
        {"game variable next", false, "game", "xdg", "home", "game"},
        {"xdg after that", false, std::nullopt, "xdg", "home", "xdg/menagerie"},
        {"empty game variable is unset", false, "", "xdg", "home", "xdg/menagerie"},
        {"home last", false, std::nullopt, std::nullopt, "home", "home/.local/share/menagerie"},
        {"relative xdg is ignored", false, std::nullopt, "./rel", "home",
         "home/.local/share/menagerie"},
    };
    for (const auto& c : cases) {
        set("MENAGERIE_DATA_DIR", in(c.gameVariable));
        set("XDG_DATA_HOME", in(c.xdgDataHome));
        set("HOME", in(c.home));
        const std::optional<std::filesystem::path> override =
            c.withOverride ? std::optional(folder_ / "override") : std::nullopt;
        const auto resolved = engine::resolveDataDirectory(override);
        // An override or the game's variable is used as it is, while "xdg" gains "/menagerie" and
        // "home" gains "/.local/share/menagerie".
        EXPECT_EQ(resolved, folder_ / c.expected) << c.name;
        EXPECT_TRUE(std::filesystem::is_directory(resolved)) << c.name;
    }
}

}  // namespace
