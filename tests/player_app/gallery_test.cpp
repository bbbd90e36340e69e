// The model gallery under a virtual display. Over fixture models written by the test: every
// model draws inside its own cell and none is blank, an unreadable file shows its magenta
// stand-in in its cell while the rest draw on, and a coat image replaces a model's own texture.
// Over the game's own models: every page, each cell drawn and none a stand-in.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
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

// The cells the gallery logged: "gallery: models/x.glb "clip" [look L] in x y w h".
std::vector<Cell> cellsOf(const std::string& output) {
    std::vector<Cell> cells;
    std::regex line(
        R"re(gallery: (\S+) "([^"]*)"(?: look (\S+))? in (-?\d+) (-?\d+) (\d+) (\d+))re");
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it) {
        const std::smatch& m = *it;
        cells.push_back(
            {m[1], m[2], m[3], std::stoi(m[4]), std::stoi(m[5]), std::stoi(m[6]), std::stoi(m[7])});
    }
    return cells;
}

// What a screenshot shows of each cell: pixels not of the sky, magenta ones (a stand-in's),
// reddish ones; and pixels drawn outside every cell.
struct Picture {
    bool read = false;
    std::vector<int> drawn, magenta, reddish;
    int strays = 0, strayX = -1, strayY = -1;
};

Picture look(const fs::path& png, const std::vector<Cell>& cells) {
    Picture out;
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(png.string().c_str(), &w, &h, &channels, 3);
    if (!data) return out;
    out.read = true;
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
    out.drawn.assign(cells.size(), 0);
    out.magenta.assign(cells.size(), 0);
    out.reddish.assign(cells.size(), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool sky = isSky(x, y);
            bool inAny = false;
            for (std::size_t i = 0; i < cells.size(); ++i) {
                inAny = inAny || inside(cells[i], x, y, 2);
                if (!inside(cells[i], x, y)) continue;
                out.drawn[i] += !sky;
                const unsigned char* p = at(x, y);
                out.magenta[i] += p[0] > 80 && p[2] > 80 && p[1] < 40 && std::abs(p[0] - p[2]) < 30;
                out.reddish[i] += p[0] > p[1] + 30 && p[0] > p[2] + 30;
            }
            if (!sky && !inAny && out.strays++ == 0) out.strayX = x, out.strayY = y;
        }
    }
    return out;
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

    std::vector<Cell> cells = cellsOf(display.output);
    ASSERT_EQ(cells.size(), 5u) << display.output;
    EXPECT_EQ(cells[0].model + " " + cells[0].clip, "models/column.glb idle");
    EXPECT_EQ(cells[1].model + " " + cells[1].clip, "models/column.glb walk");
    EXPECT_EQ(cells[2].model + " " + cells[2].clip + " " + cells[2].look,
              "models/column.glb idle blue");
    EXPECT_EQ(cells[3].model, "models/crate.glb");
    EXPECT_EQ(cells[4].model, "models/zz_broken.glb");

    Picture picture = look(png, cells);
    ASSERT_TRUE(picture.read) << display.output;
    const int strays = picture.strays, strayX = picture.strayX, strayY = picture.strayY;
    const std::vector<int>&drawn = picture.drawn, &magenta = picture.magenta,
          &reddish = picture.reddish;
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

// Every page of the game's own models at 1280x720: each cell's model draws inside its cell,
// none is blank and none a stand-in, and the pages together hold every model file.
TEST(ModelGallery, everyPageOfTheGamesModelsDrawsEachCell) {
    menagerie::testing::ScratchFolder dir("menagerie-gallery-pages");
    std::set<std::string> shown;
    int pages = 0;
    for (int page = 1; page <= 40; ++page) {
        const fs::path png = dir / ("page" + std::to_string(page) + ".png");
        const std::string run = std::string(MENAGERIE_EXE) + " --content " + MENAGERIE_CONTENT +
                                " --data-dir " + (dir / "data").string() + " --gallery-page " +
                                std::to_string(page) + " --verbose --screenshot " + png.string() +
                                " --at 0.6";
        const auto display = menagerie::testing::runOnVirtualDisplay(run);
        if (display.exitCode == 2 && (display.output.find("no display") != std::string::npos ||
                                      display.output.find("OpenGL") != std::string::npos)) {
            GTEST_SKIP() << "no GL context: " << display.output;
        }
        if (display.output.find("gallery: no page " + std::to_string(page)) != std::string::npos)
            break;
        ASSERT_EQ(display.exitCode, 0) << display.output;
        ++pages;
        const std::vector<Cell> cells = cellsOf(display.output);
        ASSERT_FALSE(cells.empty()) << display.output;
        const Picture picture = look(png, cells);
        ASSERT_TRUE(picture.read) << "page " << page;
        EXPECT_EQ(picture.strays, 0) << "page " << page << ": pixels drawn outside every cell, "
                                     << "the first at " << picture.strayX << ", " << picture.strayY;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const Cell& c = cells[i];
            const std::string name = c.model + " " + c.clip + " " + c.look;
            EXPECT_GE(c.x, 0) << name;
            EXPECT_LE(c.x + c.w, 1280) << name;
            EXPECT_GE(c.y, 0) << name;
            EXPECT_LE(c.y + c.h, 720) << name;
            EXPECT_GT(picture.drawn[i], c.w * c.h / 50) << name << " looks blank";
            // A few purple pixels are the boss's own; a stand-in fills much of its cell.
            EXPECT_LT(picture.magenta[i], c.w * c.h / 100) << name << " shows a stand-in";
            shown.insert(c.model);
        }
    }
    EXPECT_GT(pages, 1);
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(MENAGERIE_CONTENT) / "models")) {
        if (entry.path().extension() == ".glb") {
            EXPECT_TRUE(shown.count("models/" + entry.path().filename().string()))
                << entry.path().filename() << " is on no page";
        }
    }
}

}  // namespace
