// The model gallery under a virtual display, over fixture models written by the test: every
// model draws inside its own cell and none is blank, and an unreadable file shows its magenta
// stand-in in its cell while the rest draw on, and a coat image replaces a model's own texture.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/glb_fixture.h"
#include "support/scratch_folder.h"
#include "support/virtual_display.h"

namespace {

namespace fs = std::filesystem;

struct Cell {
    std::string model, clip, look;
    int x, y, w, h;
};

void putBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST(ModelGallery, everyModelDrawsInsideItsCellAndABrokenOneShowsItsStandIn) {
    menagerie::testing::ScratchFolder dir("menagerie-gallery");
    const fs::path content = dir / "content";
    fs::copy(MENAGERIE_CONTENT, content, fs::copy_options::recursive);
    fs::create_directories(content / "models");
    // Only the fixtures below are shown: the game's own models go (their skin pictures, which
    // the materials name, stay), and with them the scenes, templates and resources that draw
    // them, which the launch's check would refuse; an empty scene opens in their place.
    for (const fs::directory_entry& entry : fs::directory_iterator(content / "models")) {
        if (entry.path().extension() == ".glb") fs::remove(entry.path());
    }
    fs::remove_all(content / "scenes");
    for (const char* folder : {"templates", "resources"}) {
        std::vector<fs::path> drawing;
        for (const fs::directory_entry& entry :
             fs::recursive_directory_iterator(content / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::stringstream text;
            text << std::ifstream(entry.path()).rdbuf();
            if (text.str().find(".glb\"") != std::string::npos) drawing.push_back(entry.path());
        }
        for (const fs::path& file : drawing)
            fs::remove(file);
    }
    fs::create_directories(content / "scenes");
    std::ofstream(content / "build.json")
        << R"({"scenes": [{"name": "Empty", "file": "scenes/empty.json"}]})";
    std::ofstream(content / "scenes/empty.json")
        << R"({"settings": {"render": {"skybox": "SkyDay"}}, "objects": []})";
    // The column with its clips that stay inside its size, a centred box, and a cut-short file.
    menagerie::testing::GlbFixture column = menagerie::testing::skinnedColumn();
    column.doc["animations"].erase(2);  // "grow" triples its height
    putBytes(content / "models/column.glb", column.encode());
    menagerie::testing::GlbFixture box = menagerie::testing::staticBox();
    box.doc["nodes"][0].erase("translation");
    putBytes(content / "models/crate.glb", box.encode());
    // Another look of the column: an all-blue coat in place of its red, green, blue and white.
    fs::create_directories(content / "models/skins");
    putBytes(
        content / "models/skins/column_blue.png",
        menagerie::testing::encodePng(2, 2,
                                      std::vector<std::uint8_t>{0, 0, 255, 255, 0, 0, 255, 255, 0,
                                                                0, 255, 255, 0, 0, 255, 255}));
    std::vector<std::uint8_t> cut = column.encode();
    cut.resize(cut.size() / 2);
    putBytes(content / "models/zz_broken.glb", cut);

    const fs::path png = dir / "gallery.png";
    const std::string run = std::string(MENAGERIE_EXE) + " --content " + content.string() +
                            " --data-dir " + (dir / "data").string() +
                            " --gallery --verbose --screenshot " + png.string() + " --at 0.6";
    const auto display = menagerie::testing::runOnVirtualDisplay(run);
    if (display.exitCode == 2 && (display.output.find("no display") != std::string::npos ||
                                  display.output.find("OpenGL") != std::string::npos)) {
        GTEST_SKIP() << "no GL context: " << display.output;
    }
    ASSERT_EQ(display.exitCode, 0) << display.output;

    std::vector<Cell> cells;
    std::regex line(
        R"re(gallery: (\S+) "([^"]*)"(?: look (\S+))? in (-?\d+) (-?\d+) (\d+) (\d+))re");
    for (std::sregex_iterator it(display.output.begin(), display.output.end(), line), end;
         it != end; ++it) {
        const std::smatch& m = *it;
        cells.push_back(
            {m[1], m[2], m[3], std::stoi(m[4]), std::stoi(m[5]), std::stoi(m[6]), std::stoi(m[7])});
    }
    ASSERT_EQ(cells.size(), 5u) << display.output;
    EXPECT_EQ(cells[0].model + " " + cells[0].clip, "models/column.glb idle");
    EXPECT_EQ(cells[1].model + " " + cells[1].clip, "models/column.glb walk");
    EXPECT_EQ(cells[2].model + " " + cells[2].clip + " " + cells[2].look,
              "models/column.glb idle blue");
    EXPECT_EQ(cells[3].model, "models/crate.glb");
    EXPECT_EQ(cells[4].model, "models/zz_broken.glb");

    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(png.string().c_str(), &w, &h, &channels, 3);
    ASSERT_NE(data, nullptr) << display.output;
    std::vector<unsigned char> rgb(data, data + std::size_t(w) * h * 3);
    stbi_image_free(data);
    auto at = [&](int x, int y) { return &rgb[(std::size_t(y) * w + x) * 3]; };
    // The sky changes only from row to row: the left edge, outside every cell, gives each row's.
    auto isSky = [&](int x, int y) {
        const unsigned char *p = at(x, y), *sky = at(0, y);
        return std::abs(p[0] - sky[0]) + std::abs(p[1] - sky[1]) + std::abs(p[2] - sky[2]) < 12;
    };
    // `slack` pixels around a cell allow for the rounding of its edges.
    auto inside = [](const Cell& c, int x, int y, int slack = 0) {
        return x >= c.x - slack && x < c.x + c.w + slack && y >= c.y - slack &&
               y < c.y + c.h + slack;
    };
    int strays = 0, strayX = -1, strayY = -1;
    std::vector<int> drawn(cells.size(), 0), magenta(cells.size(), 0), reddish(cells.size(), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool sky = isSky(x, y);
            bool inAny = false;
            for (std::size_t i = 0; i < cells.size(); ++i) {
                inAny = inAny || inside(cells[i], x, y, 2);
                if (!inside(cells[i], x, y)) continue;
                drawn[i] += !sky;
                const unsigned char* p = at(x, y);
                magenta[i] += p[0] > 80 && p[2] > 80 && p[1] < 40 && std::abs(p[0] - p[2]) < 30;
                reddish[i] += p[0] > p[1] + 30 && p[0] > p[2] + 30;
            }
            if (!sky && !inAny && strays++ == 0) strayX = x, strayY = y;
        }
    }
    EXPECT_EQ(strays, 0) << "pixels drawn outside every cell, the first at " << strayX << ", "
                         << strayY;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int area = cells[i].w * cells[i].h;
        EXPECT_GT(drawn[i], area / 50) << cells[i].model << " " << cells[i].clip << " looks blank";
    }
    EXPECT_GT(magenta[4], cells[4].w * cells[4].h / 50) << "the broken model's stand-in";
    EXPECT_EQ(magenta[0] + magenta[1] + magenta[2] + magenta[3], 0)
        << "a readable model shown as a stand-in";
    // The model's own texture has red in it; the blue coat has none.
    EXPECT_GT(reddish[0], 0) << "the column's own texture";
    EXPECT_EQ(reddish[2], 0) << "the blue coat in place of the column's own texture";
    EXPECT_NE(display.output.find("model models/zz_broken.glb: "), std::string::npos)
        << "the broken file is named";
}

}  // namespace
