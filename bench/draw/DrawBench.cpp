// What a frame asks of the GPU, scene by scene: the real scene and the real
// renderer, drawn headless into a backend that draws nothing but measures
// every draw call it is handed. For each scene it prints one JSON line with
// the medians over the scene's frames:
//
//     {"scene":"fight28","frames":9000,"drawCalls":7,"vertices":18000,"triangles":6000,
//      "offscreenTriangles":40,"fill":1.42}
//
// drawCalls are the backend's draw calls, vertices and triangles what they
// carry, offscreenTriangles the triangles that fall wholly outside the
// visible area (the window cut by the call's clip), and fill the area the
// triangles cover inside it, in screens (a full-screen quad is 1.0; overdraw
// counts every time).
//
// Scenes: fight28 (level 28 played by the bot from the start to the win),
// fight14boss (level 14 played by the bot, measured from the boss's entrance
// to the win), and the menus as a finger opens them from the home page:
// home, selectLevel, carousel, equip, bag, shop. Each scene runs in a
// process of its own (this program started again with --scene), so no
// scene inherits another's state.
//
// --check compares the figures with the budgets (fights: at most 8 draw
// calls, 20,000 vertices, 1.6 screens of fill and 2 % of the triangles off
// screen; menus: 8 draw calls, 25,000 vertices, 2.0 screens) and exits 1
// when one is missed; 2 when a scene cannot run.
//
//     build/bench_draw [--check] [--scene NAME] [--size WxH] [--jobs N]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppServices.h"
#include "app/CommandLine.h"
#include "app/GameMode.h"
#include "app/LevelMode.h"
#include "app/Runtime.h"
#include "app/Sandbox.h"
#include "common/BenchFolder.h"
#include "enemies/EnemyControl.h"
#include "platform/camera/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextureAtlas.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/system/Log.h"
#include "platform/window/VideoBackend.h"
#include "screens/HomePage.h"
#include "screens/LoadingStart.h"
#include "screens/SelectHero.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr double kMaxFightSeconds = 900.0;
// Menu frames: the screen's entrance tweens run in the first second, then
// it idles as a player reading it sees it.
constexpr int kMenuSettleFrames = 60;
constexpr int kMenuFrames = 240;

struct Budget {
    double drawCalls, vertices, fill, offscreenShare;
};
constexpr Budget kFightBudget{8, 20000, 1.6, 0.02};
constexpr Budget kMenuBudget{8, 25000, 2.0, 1.0};  // menus have no off-screen budget

const char* const kScenes[] = {"fight28", "fight14boss", "home", "selectLevel", "carousel", "equip", "bag", "shop"};

bool IsFight(const std::string& scene) { return scene.rfind("fight", 0) == 0; }

// --- measuring backend -------------------------------------------------------

struct FrameFigures {
    double drawCalls = 0, vertices = 0, triangles = 0, offscreen = 0, fill = 0;
};

// Area of the part of triangle abc inside `box` (Sutherland–Hodgman against
// its four edges, then the shoelace formula).
double ClippedArea(glm::vec2 a, glm::vec2 b, glm::vec2 c, const gb::PixelRect& box) {
    glm::vec2 bufA[9] = {a, b, c}, bufB[9];
    glm::vec2* cur = bufA;
    glm::vec2* next = bufB;
    int n = 3;
    const float lo[2] = {static_cast<float>(box.x), static_cast<float>(box.y)};
    const float hi[2] = {static_cast<float>(box.x + box.width), static_cast<float>(box.y + box.height)};
    for (int edge = 0; edge < 4 && n >= 3; ++edge) {
        const int axis = edge % 2;
        const bool low = edge < 2;
        auto inside = [&](glm::vec2 p) { return low ? p[axis] >= lo[axis] : p[axis] <= hi[axis]; };
        const float bound = low ? lo[axis] : hi[axis];
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const glm::vec2 p = cur[i], q = cur[(i + 1) % n];
            const bool pin = inside(p), qin = inside(q);
            if (pin) next[m++] = p;
            if (pin != qin) {
                const float t = (bound - p[axis]) / (q[axis] - p[axis]);
                next[m++] = p + (q - p) * t;
            }
        }
        n = m;
        std::swap(cur, next);
    }
    double area = 0.0;
    for (int i = 0; i < n; ++i) {
        const glm::vec2 p = cur[i], q = cur[(i + 1) % n];
        area += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return std::fabs(area) * 0.5;
}

class MeasuringBackend final : public gb::VideoBackend {
public:
    explicit MeasuringBackend(glm::ivec2 size) : size_(size) {}

    bool headless() const override { return true; }
    glm::ivec2 OutputSize() const override { return size_; }
    gb::TextureId CreateTexture(int width, int height, const uint8_t*) override {
        if (width <= 0 || height <= 0) return 0;
        return ++textures_;
    }
    bool UpdateTexture(gb::TextureId texture, int, int, int, int, const uint8_t*, int) override {
        return texture != 0 && texture <= textures_;
    }
    void DestroyTexture(gb::TextureId) override {}
    void Clear(gb::Color) override {
        ResetStats();
        frame_ = {};
        clip_ = {0, 0, size_.x, size_.y};
    }
    void SetClip(const gb::PixelRect* rect) override {
        const gb::PixelRect screen{0, 0, size_.x, size_.y};
        clip_ = screen;
        if (rect) {
            const int x0 = std::max(rect->x, 0), y0 = std::max(rect->y, 0);
            const int x1 = std::min(rect->x + rect->width, size_.x), y1 = std::min(rect->y + rect->height, size_.y);
            clip_ = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        }
    }
    void DrawTriangles(gb::TextureId texture, gb::BlendMode, const gb::Vertex2D* v, int count) override {
        count -= count % 3;
        if (count <= 0) return;
        CountDraw(texture, count);
        frame_.drawCalls += 1;
        frame_.vertices += count;
        frame_.triangles += count / 3;
        const float x0 = static_cast<float>(clip_.x), y0 = static_cast<float>(clip_.y);
        const float x1 = x0 + clip_.width, y1 = y0 + clip_.height;
        double area = 0.0;
        for (int i = 0; i < count; i += 3) {
            const glm::vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
            const glm::vec2 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
            if (hi.x <= x0 || lo.x >= x1 || hi.y <= y0 || lo.y >= y1 || clip_.width == 0 || clip_.height == 0) {
                frame_.offscreen += 1;
                continue;
            }
            if (lo.x >= x0 && hi.x <= x1 && lo.y >= y0 && hi.y <= y1) {
                area += std::fabs(static_cast<double>(b.x - a.x) * (c.y - a.y) -
                                  static_cast<double>(c.x - a.x) * (b.y - a.y)) *
                        0.5;
            } else {
                area += ClippedArea(a, b, c, clip_);
            }
        }
        frame_.fill += area / (static_cast<double>(size_.x) * size_.y);
    }
    void Present() override {}
    bool ReadPixels(std::vector<uint8_t>*, int*, int*) override { return false; }

    const FrameFigures& frame() const { return frame_; }

private:
    glm::ivec2 size_;
    gb::TextureId textures_ = 0;
    gb::PixelRect clip_;
    FrameFigures frame_;
};

// --- one scene, in this process ----------------------------------------------

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

struct Samples {
    std::vector<double> drawCalls, vertices, triangles, offscreen, fill;
    void Add(const FrameFigures& f) {
        drawCalls.push_back(f.drawCalls);
        vertices.push_back(f.vertices);
        triangles.push_back(f.triangles);
        offscreen.push_back(f.offscreen);
        fill.push_back(f.fill);
    }
    size_t size() const { return fill.size(); }
};

// The real renderer drawing into `backend`, the camera giving the world
// view as in a window.
std::unique_ptr<gb::RenderSystem> AttachRenderer(MeasuringBackend& backend) {
    auto render = std::make_unique<gb::RenderSystem>(backend);
    render->SetViewSource([](glm::vec2* center, float* zoom) {
        const gb::Camera* camera = gb::Camera::Main();
        if (!camera) return false;
        *center = camera->Center();
        *zoom = camera->EffectiveZoom();
        return true;
    });
    // Headless engines skip their systems' drawing; the scenes draw each frame themselves.
    return render;
}

bool BossOnField(gb::Scene& scene) {
    for (gb::EnemyControl* e : scene.BehavioursOf<gb::EnemyControl>())
        if (e && e->isBoss && e->gameObject().activeInHierarchy()) return true;
    return false;
}


/// The game's services and runtime for one scene; on failure the runtime is
/// empty and stderr says why.
struct Game {
    std::unique_ptr<gb::AppServices> services;
    std::unique_ptr<gb::Runtime> runtime;
};

Game StartGame(const gb::CommandLine& cl) {
    Game game;
    std::string error;
    game.services = gb::AppServices::Create(cl, &error);
    if (game.services) game.runtime = gb::Runtime::Create(*game.services, &error);
    if (!game.runtime) std::fprintf(stderr, "bench_draw: %s\n", error.c_str());
    return game;
}

int RunFight(const std::string& scene, const std::string& folder, glm::ivec2 size, Samples* out,
             std::string* result) {
    const bool boss = scene == "fight14boss";
    const std::string level = boss ? "14" : "28";
    std::error_code ec;
    std::filesystem::create_directories(folder + "/data", ec);
    // Gems for every respawn the bot asks for, so the run reaches the win.
    if (FILE* balance = std::fopen((folder + "/data/DataCoin.json").c_str(), "w")) {
        std::fprintf(balance, "{\"coin\":1000,\"gem\":100000}");
        std::fclose(balance);
    }
    std::vector<std::string> args = {"bench_draw", "--headless", "--level",   level,           "--hero",
                                     "Archer",     "--hero-level", level,     "--autoplay",    "--seed",
                                     "1",          "--data-dir", folder + "/data", "--assets-dir", GB_ASSETS_DIR};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    gb::CommandLine cl;
    std::string error;
    if (!cl.Parse(static_cast<int>(argv.size()), argv.data(), &error)) {
        std::fprintf(stderr, "bench_draw: %s\n", error.c_str());
        return 2;
    }
    Game game = StartGame(cl);
    if (!game.runtime) return 2;
    auto& runtime = game.runtime;
    MeasuringBackend backend(size);
    auto render = AttachRenderer(backend);
    gb::LevelDef def;
    def.level = cl.level;
    def.hero = gb::HeroTypeFromName(cl.hero);
    def.heroLevel = cl.heroLevel;
    def.autoplay = true;
    def.endAtResult = true;
    gb::LevelRun run;
    int status = 0;
    if (!gb::LevelRun::Build(runtime->engine().scene(), def, &run, &error)) {
        std::fprintf(stderr, "bench_draw: %s\n", error.c_str());
        status = 2;
    } else {
        gb::Engine& engine = runtime->engine();
        bool measuring = !boss;
        while (!engine.quitRequested() && gb::Time::GameTimeD() < kMaxFightSeconds) {
            engine.Step(kFrameSeconds);
            render->RenderFrame(true);
            if (!measuring && BossOnField(engine.scene())) measuring = true;
            if (measuring) out->Add(backend.frame());
        }
        *result = run.Summary().result;
    }
    runtime->engine().scene().DestroyAll();
    gb::LevelRun::Teardown();
    return status;
}

int RunMenu(const std::string& scene, const std::string& folder, glm::ivec2 size, Samples* out) {
    gb::CommandLine cl;
    cl.headless = true;
    cl.dataDir = folder;
    cl.assetsDir = GB_ASSETS_DIR;
    cl.seed = 1;
    cl.seedGiven = true;
    Game game = StartGame(cl);
    if (!game.runtime) return 2;
    auto& runtime = game.runtime;
    MeasuringBackend backend(size);
    auto render = AttachRenderer(backend);
    gb::Engine& engine = runtime->engine();
    gb::GameRun::Options options;
    options.commandLine = &cl;
    options.skipTitle = true;
    gb::GameRun run = gb::GameRun::Build(engine.scene(), options);
    auto step = [&] {
        engine.Step(kFrameSeconds);
        render->RenderFrame(true);
    };
    for (int i = 0; i < kMenuSettleFrames; ++i) step();

    gb::HomePage* home = run.home;
    if (scene == "selectLevel") home->OnClickBtnModeLevel();
    else if (scene == "carousel") home->OnClickBtnHero();
    else if (scene == "equip") home->OnClickBtnEquip();
    else if (scene == "bag") home->OnClickBtnBag();
    else if (scene == "shop") home->OnClickBtnShop();
    for (int i = 0; i < kMenuSettleFrames; ++i) step();
    for (int i = 0; i < kMenuFrames; ++i) {
        step();
        out->Add(backend.frame());
    }
    engine.scene().DestroyAll();
    gb::GameRun::Teardown();
    return 0;
}

int RunScene(const std::string& scene, glm::ivec2 size) {
    gb::Log::SetConsoleLevel(gb::LogLevel::Warning);
    const std::string folder = gb::bench::MakeBenchFolder("bench_draw");
    if (folder.empty()) return 2;
    Samples samples;
    std::string result;
    const int status =
        IsFight(scene) ? RunFight(scene, folder, size, &samples, &result) : RunMenu(scene, folder, size, &samples);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (status != 0) return status;
    if (samples.size() == 0) {
        std::fprintf(stderr, "bench_draw: %s drew no frame\n", scene.c_str());
        return 2;
    }
    std::printf("{\"scene\":\"%s\",\"frames\":%zu,\"drawCalls\":%.0f,\"vertices\":%.0f,\"triangles\":%.0f,"
                "\"offscreenTriangles\":%.0f,\"fill\":%.2f,\"atlasPages\":%d%s%s%s}\n",
                scene.c_str(), samples.size(), Median(samples.drawCalls), Median(samples.vertices),
                Median(samples.triangles), Median(samples.offscreen), Median(samples.fill),
                gb::TextureAtlas::Shared().pageCount(), result.empty() ? "" : ",\"result\":\"", result.c_str(), result.empty() ? "" : "\"");
    return 0;
}

// --- every scene, each in a child process --------------------------------------

struct Line {
    std::string scene, json;
    double drawCalls = 0, vertices = 0, triangles = 0, offscreen = 0, fill = 0;
    int status = 0;
};

double Field(const std::string& json, const char* key) {
    const std::string k = std::string("\"") + key + "\":";
    const size_t at = json.find(k);
    return at == std::string::npos ? -1.0 : std::atof(json.c_str() + at + k.size());
}

std::vector<Line> RunChildren(const std::vector<std::string>& scenes, const std::string& sizeArg, int jobs) {
    std::vector<Line> lines(scenes.size());
    struct Child {
        size_t index;
        FILE* pipe;
    };
    size_t next = 0;
    std::vector<Child> running;
    // The shell popen starts would read its own /proc/self, so resolve ours first.
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) std::snprintf(self, sizeof self, "bench_draw");
    auto start = [&](size_t i) {
        const std::string cmd = std::string("'") + self + "' --scene " + scenes[i] + " --size " + sizeArg;
        lines[i].scene = scenes[i];
        running.push_back({i, popen(cmd.c_str(), "r")});
    };
    auto finish = [&](Child& c) {
        Line& line = lines[c.index];
        if (!c.pipe) {
            line.status = 2;
            return;
        }
        char buffer[1024];
        while (std::fgets(buffer, sizeof buffer, c.pipe))
            if (buffer[0] == '{') line.json = buffer;
        const int raw = pclose(c.pipe);
        line.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 2;
        if (!line.json.empty() && line.json.back() == '\n') line.json.pop_back();
        line.drawCalls = Field(line.json, "drawCalls");
        line.vertices = Field(line.json, "vertices");
        line.triangles = Field(line.json, "triangles");
        line.offscreen = Field(line.json, "offscreenTriangles");
        line.fill = Field(line.json, "fill");
        if (line.json.empty() && line.status == 0) line.status = 2;
    };
    // popen's children run side by side; reading one pipe to its end waits
    // for that child only, so start `jobs` at a time and finish in order.
    while (next < scenes.size() || !running.empty()) {
        while (next < scenes.size() && static_cast<int>(running.size()) < jobs) start(next++);
        finish(running.front());
        running.erase(running.begin());
    }
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    std::string scene, sizeArg = "1280x720";
    int jobs = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check") check = true;
        else if (a == "--scene" && i + 1 < argc) scene = argv[++i];
        else if (a == "--size" && i + 1 < argc) sizeArg = argv[++i];
        else if (a == "--jobs" && i + 1 < argc) jobs = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: bench_draw [--check] [--scene NAME] [--size WxH] [--jobs N]\n");
            return 2;
        }
    }
    glm::ivec2 size(0);
    if (std::sscanf(sizeArg.c_str(), "%dx%d", &size.x, &size.y) != 2 || size.x < 16 || size.y < 16) {
        std::fprintf(stderr, "bench_draw: --size wants WxH, got %s\n", sizeArg.c_str());
        return 2;
    }
    std::vector<std::string> scenes;
    for (const char* s : kScenes)
        if (scene.empty() || scene == s) scenes.push_back(s);
    if (scenes.empty()) {
        std::fprintf(stderr, "bench_draw: unknown scene %s\n", scene.c_str());
        return 2;
    }
    // A child: one scene in this process.
    if (!scene.empty() && !check) return RunScene(scene, size);

    const std::vector<Line> lines = RunChildren(scenes, sizeArg, jobs);
    int status = 0;
    for (const Line& l : lines) {
        if (l.status != 0) {
            std::fprintf(stderr, "bench_draw: scene %s failed (%d)\n", l.scene.c_str(), l.status);
            status = 2;
            continue;
        }
        std::printf("%s\n", l.json.c_str());
    }
    if (!check) return status;

    std::printf("\n%-12s %10s %10s %10s %10s %8s  %s\n", "scene", "draw calls", "vertices", "triangles",
                "offscreen", "fill", "budget");
    for (const Line& l : lines) {
        if (l.status != 0) continue;
        const bool fight = IsFight(l.scene);
        const Budget& b = fight ? kFightBudget : kMenuBudget;
        const double share = l.triangles > 0 ? l.offscreen / l.triangles : 0.0;
        std::vector<std::string> missed;
        if (l.drawCalls > b.drawCalls) missed.push_back("draw calls");
        if (l.vertices > b.vertices) missed.push_back("vertices");
        if (l.fill > b.fill) missed.push_back("fill");
        if (fight && share > b.offscreenShare) missed.push_back("off screen");
        std::string verdict = "kept";
        if (!missed.empty()) {
            verdict = "MISSED:";
            for (const std::string& m : missed) verdict += " " + m;
            if (status == 0) status = 1;
        }
        char offscreen[32];
        std::snprintf(offscreen, sizeof offscreen, "%.0f (%.1f%%)", l.offscreen, share * 100.0);
        std::printf("%-12s %10.0f %10.0f %10.0f %10s %8.2f  %s\n", l.scene.c_str(), l.drawCalls, l.vertices,
                    l.triangles, offscreen, l.fill, verdict.c_str());
    }
    std::printf("budgets: fights <= %.0f draw calls, %.0f vertices, %.1f screens, %.0f%% off screen; "
                "menus <= %.0f draw calls, %.0f vertices, %.1f screens\n",
                kFightBudget.drawCalls, kFightBudget.vertices, kFightBudget.fill, kFightBudget.offscreenShare * 100,
                kMenuBudget.drawCalls, kMenuBudget.vertices, kMenuBudget.fill);
    return status;
}
