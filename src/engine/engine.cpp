/*
 * Runs the game around one active scene: finds the asset folders, fills the picture, sound, text
 * and settings stores, loads scenes and steps them frame by frame. A scene request by name goes
 * through a check of the name and file, then a read of its document, then the building of its
 * objects, and the finished scene is swapped in by ReplaceScene. Requests made during a frame are
 * only recorded, and Frame carries them out after its last use of the old scene. A background load
 * splits the same path: the reading may run on a worker, while building and swapping stay with the
 * caller of Frame.
 */
#include "engine/engine.h"

#include <SDL.h>

#include <future>
#include <utility>

#include "core/asset_file.h"
#include "core/baked_assets.h"
#include "engine/scene_loader.h"
#include "render/rendering.h"
#include "services/advert_screen.h"
#include "store/store_notices.h"
#include "ui/ui.h"

namespace meme {

namespace {

// A file that cannot be read comes back as empty text, so the parser that gets it has to report
// the problem.
std::string ReadFile(const std::filesystem::path& file) {
  return ReadAssetFile(file).value_or(std::string{});
}

bool IsSceneName(std::string_view name) {
  // Scene names are plain words: nothing that could walk out of the scenes folder.
  if (name.empty() || name.size() > 64) return false;
  // The cast matters: isalnum is undefined for a negative char, which a byte of a UTF-8 letter can
  // be. "level-2" passes, while "../x" fails at its first dot.
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}

}  // namespace

// The first layout whose scenes folder exists wins: beside the executable, then the prefix, then
// the build's own paths, which are returned without a test. The error_code overloads make an
// unreadable folder count as absent instead of throwing.
AssetPaths AssetPaths::Locate(const std::filesystem::path& executable) {
  std::error_code ec;
  const std::filesystem::path installed = executable.parent_path() / "assets";
  if (std::filesystem::exists(installed / "scenes", ec))
    return {installed,
            installed / "fonts",
            installed.parent_path() / "config",
            installed / "scenes",
            installed.parent_path() / "config" / "settings.json",
            installed / "assets.bake"};
  // Installed into a prefix (a package, `cmake --install`): PREFIX/bin/meme-arcade and
  // PREFIX/share/meme-arcade, wherever PREFIX is.
  const std::filesystem::path shared =
      (executable.parent_path() / ".." / "share" / "meme-arcade").lexically_normal();
  if (std::filesystem::exists(shared / "scenes", ec)) {
    std::filesystem::path fonts = shared / "fonts";
    if (!std::filesystem::exists(fonts / "DejaVuSans.ttf", ec)) fonts = "/usr/share/fonts/truetype/dejavu";
    return {shared,
            fonts,
            shared / "config",
            shared / "scenes",
            shared / "config" / "settings.json",
            shared / "assets.bake"};
  }
  const std::filesystem::path source = MEME_SOURCE_ASSETS;
  const std::filesystem::path built = MEME_BUILD_ASSETS;
  std::filesystem::path fonts = built / "fonts";
  if (!std::filesystem::exists(fonts / "DejaVuSans.ttf", ec)) fonts = "/usr/share/fonts/truetype/dejavu";
  return {source,
          fonts,
          source.parent_path() / "config",
          source / "scenes",
          source.parent_path() / "config" / "settings.json",
          built / "assets.bake"};
}

// A load under way has two stages. At first `document` holds the future and `ready` is null; once
// the future is taken, which can be done only once, `ready` holds the document until the scene may
// be built.
struct Engine::AsyncState {
  std::shared_ptr<AsyncSceneLoad> handle;
  std::future<std::pair<std::shared_ptr<const SceneDocument>, std::string>> document;
  std::shared_ptr<const SceneDocument> ready;
};

void RegisterEngineComponents(ComponentRegistry& r) {
  r.Add<Rigidbody2D>();
  r.Add<BoxCollider2D>();
  r.Add<CircleCollider2D>();
  r.Add<Camera>();
  r.Add<SpriteRenderer>();
  r.Add<Animator>();
  r.Add<AudioSource>();
  r.Add<MusicPlayer>();
  r.Add<RectTransform>();
  r.Add<Canvas>();
  r.Add<Image>();
  r.Add<Text>();
  r.Add<Button>();
  r.Add<InputField>();
  r.Add<ScrollView>();
  r.Add<DragArea>();
  r.Add<Joystick>();
  r.Add<PanelSwitch>();
  r.Add<EscapeCloses>();
  r.Add<AdvertScreen>();
}

Engine::Engine(AssetPaths assets, Services services, const ComponentRegistry& components, bool openAudio)
    : assets_(std::move(assets)), services_(std::move(services)), components_(components) {
  AddArt();
  std::string error;
  if (auto library = SoundLibrary::Parse(ReadFile(assets_.root / "sounds.json"), error))
    sounds_ = std::move(*library);
  else
    log().Line("sounds.json: " + error);
  audio_ = std::make_unique<AudioSystem>(sounds_, openAudio, log());
  // These pointers lead into this object's own members, so an engine must stay where it was built;
  // the deleted copy constructor keeps it there.
  sceneServices_.time = &clock_;
  sceneServices_.log = &log();
  sceneServices_.audio = audio_.get();
  sceneServices_.input = &input_;
  sceneServices_.notices = &notices_;
  sceneServices_.pictures = &pictures_;
  sceneServices_.adverts = adverts_;
  sceneServices_.texts = &texts_;
  texts_.Load(assets_.root / "i18n", &log());
  // The string is shared with the sound parse above, whose message could otherwise be logged again
  // as a settings error.
  error.clear();
  settings_ = std::make_unique<Settings>(Settings::Read(assets_.settingsFile, error));
  if (!error.empty()) log().Line(error);
}

// Each art document as compiled at build time where its JSON is the one compiled, else parsed.
void Engine::AddArt() {
  const BakedAssets baked = OpenBakedAssets();
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty range: the engine then
  // starts without art.
  for (const auto& entry : std::filesystem::directory_iterator(assets_.root / "art", ec)) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().filename().string();
    const std::string json = ReadFile(entry.path());
    const std::optional<std::string> compiled = baked.Find("art/" + name, json);
    std::string error;
    // Parsing runs when there is no compiled form or it is refused, and the file is skipped only
    // if both ways fail.
    if (!(compiled && pictures_.AddCompiled(name, *compiled, error)) &&
        !pictures_.AddDocument(name, json, error))
      log().Line("Art file skipped: " + error);
  }
}

BakedAssets Engine::OpenBakedAssets() const { return BakedAssets::Open(assets_.baked); }

// The scene goes first, while the audio and services it was given still exist. Dropping async_
// then waits for a worker that is still reading, because a future from std::async blocks when
// destroyed.
Engine::~Engine() {
  scene_.reset();
  async_.reset();
  audio_.reset();
}

std::string Engine::Setting(std::string_view key) const {
  return settings_ ? settings_->Get(std::string(key)) : "";
}

const SecretList& Engine::promoCodes() const { return settings_->promoCodes(); }

void Engine::OpenUrl(const std::string& url) {
  if (!url.starts_with("https://") && !url.starts_with("http://")) {
    log().Line("Not opening \"" + url + "\": only web addresses are opened");
    return;
  }
  services_.browser->OpenUrl(url);
}

std::unique_ptr<Scene> Engine::NewScene(std::string name, const PhysicsSettings& physics) {
  return std::make_unique<Scene>(*this, sceneServices_, std::move(name),
                                 std::make_unique<PhysicsWorld>(physics, log()));
}

bool Engine::SetLanguage(std::string_view language) {
  if (!texts_.Select(language)) return false;
  if (!scene_) return true;
  // Every live component, started or not (one that built texts in its Awake builds them again). A
  // hook may make or remove objects: the components are listed first.
  std::vector<Ref<Component>> told;
  for (const auto& o : scene_->objects())
    if (!o->isTemplate() && !o->destroyed())
      for (const auto& c : o->components()) told.emplace_back(c.get());
  for (const Ref<Component>& c : told)
    if (c) c->OnLanguageChanged();
  return true;
}

// Joins the name in unchecked; callers go through SceneExists first.
std::filesystem::path Engine::ScenePath(std::string_view name) const {
  return assets_.scenes / (std::string(name) + ".json");
}

bool Engine::SceneExists(std::string_view name) const {
  std::error_code ec;
  return IsSceneName(name) && std::filesystem::is_regular_file(ScenePath(name), ec);
}

std::unique_ptr<Scene> Engine::Build(std::string_view name, std::string* error) {
  std::string message;
  std::unique_ptr<Scene> scene;
  if (!SceneExists(name)) {
    message = "There is no scene \"" + std::string(name) + "\"";
  } else if (const BakedAssets baked = OpenBakedAssets();
             auto doc = ReadSceneDocument(ScenePath(name), "scenes/" + std::string(name) + ".json", message,
                                          &baked)) {
    scene = BuildScene(*this, std::string(name), *doc, message);
  }
  if (!scene) {
    log().Line(message);
    if (error) *error = message;
  }
  return scene;
}

void Engine::ReplaceScene(std::unique_ptr<Scene> next) {
  // The old scene's widgets go with it; nothing may keep pointing into it.
  pointer_ = PointerDispatcher{};
  input_.SetTextInputWanted(false);
  // Emptying scene_ first means that scene() gives null while the old scene is torn down, not the
  // new one.
  scene_.reset();
  scene_ = std::move(next);
  sceneStarting_ = true;
}

bool Engine::LoadSceneNow(std::string_view name, std::string* error) {
  if (inFrame_) return LoadScene(name);  // the running scene must finish its frame first
  std::unique_ptr<Scene> next = Build(name, error);
  if (!next) return false;
  // A switch requested earlier would otherwise replace this scene at the end of its first frame.
  pendingScene_.clear();
  ReplaceScene(std::move(next));
  return true;
}

bool Engine::LoadScene(std::string_view name) {
  if (!SceneExists(name)) {
    log().Line("There is no scene \"" + std::string(name) + "\"; staying in this one");
    return false;
  }
  // Only the last request counts: asking for "a" and then "b" in one frame builds just "b".
  pendingScene_ = name;
  return true;
}

std::shared_ptr<AsyncSceneLoad> Engine::LoadSceneAsync(std::string_view name) {
  if (async_) {
    log().Line("A scene is already loading; \"" + std::string(name) + "\" is not started");
    return nullptr;
  }
  if (!SceneExists(name)) {
    log().Line("There is no scene \"" + std::string(name) + "\"; staying in this one");
    return nullptr;
  }
  async_ = std::make_unique<AsyncState>();
  async_->handle = std::make_shared<AsyncSceneLoad>();
  async_->handle->name_ = name;
  const std::filesystem::path file = ScenePath(name);
  const std::string label = "scenes/" + std::string(name) + ".json";
  // Reading and parsing happen on a worker; the objects are built on the main thread.
  auto read = [file, label, bakedFile = assets_.baked] {
    std::string error;
    // The reader works on copied paths and opens its own baked assets, so it shares no engine
    // state with the main thread.
    const BakedAssets baked = BakedAssets::Open(bakedFile);
    auto doc = ReadSceneDocument(file, label, error, &baked);
    return std::make_pair(doc, error);
  };
  async_->document = std::async(threadedLoading_ ? std::launch::async : std::launch::deferred, read);
  // A deferred task runs inside this wait, on the calling thread. Without it wait_for would keep
  // answering "deferred", and the load would never become ready.
  if (!threadedLoading_) async_->document.wait();
  return async_->handle;
}

void Engine::AdvanceAsyncLoad() {
  if (!async_) return;
  AsyncSceneLoad& h = *async_->handle;
  if (!async_->ready) {
    if (async_->document.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      // Progress here counts frames waited, not bytes read: 0.15, 0.30 and so on to 0.75, then
      // 0.85 from the sixth frame on.
      h.progress_ = std::min(0.85f, h.progress_ + 0.15f);
      return;
    }
    auto [doc, error] = async_->document.get();
    if (!doc) {
      log().Line(error);
      h.failed_ = true;
      h.done_ = true;
      async_.reset();
      return;
    }
    // Building waits for a later call, so reading and building never fall in the same frame.
    async_->ready = doc;
    h.progress_ = 0.9f;
    return;
  }
  if (!h.allowSceneActivation) return;
  std::string error;
  std::unique_ptr<Scene> next = BuildScene(*this, h.name_, *async_->ready, error);
  // `h` refers to an object that async_ keeps alive. This copy lets the result be written after
  // the reset, even if the requester has dropped its handle.
  auto handle = async_->handle;
  async_.reset();
  if (!next) {
    log().Line(error);
    handle->failed_ = true;
    handle->done_ = true;
    return;
  }
  handle->progress_ = 1.f;
  handle->done_ = true;
  ReplaceScene(std::move(next));
}

void Engine::Frame(double realSeconds, const FrameDrawer& draw) {
  clock_.BeginFrame(realSeconds);
  for (const ProgressStore::Notice& notice : store().TakeNotices()) notices_.Post(Describe(notice, texts_));
  notices_.Advance(realSeconds);
  std::vector<Input::QueuedPointer> pointer = input_.BeginFrame();
  // Without a scene, pending loads are not looked at either, so the first one has to come from
  // LoadSceneNow or SetScene.
  if (!scene_) return;
  Scene& scene = *scene_;
  // While this is set, LoadSceneNow only queues its request, which keeps the `scene` reference
  // valid to the end of the frame.
  inFrame_ = true;
  adverts_->Update(realSeconds);
  pointer_.Dispatch(scene, pointer);
  if (std::exchange(sceneStarting_, false)) {
    // What a scene's components write as they start (a new player's defaults, some 230 keys) lands
    // in one commit, not one for each component.
    const ProgressStore::Action starting(store());
    scene.RunPendingStarts();
  } else {
    scene.RunPendingStarts();
  }
  while (clock_.TakeFixedStep()) scene.FixedStep();
  scene.UpdateAll();
  scene.TickRoutines();
  if (draw) draw(scene);
  UpdateVisibility(scene);
  scene.RemoveDestroyed();
  inFrame_ = false;
  // A scene switch asked for during the frame happens now, at its very end.
  if (!pendingScene_.empty()) {
    // The name is cleared before building, so a scene that fails to build is not tried again each
    // frame; the old one plays on.
    const std::string name = std::exchange(pendingScene_, {});
    if (auto next = Build(name, nullptr)) ReplaceScene(std::move(next));
  } else {
    // A background load stands still in a frame that has a pending switch, and continues in the
    // next.
    AdvanceAsyncLoad();
  }
}

// Without a camera, or with a disabled or empty sprite, the renderer is told it is not visible.
void Engine::UpdateVisibility(Scene& scene) {
  const Camera* cam = scene.FindObjectOfType<Camera>();
  scene.SeeingVisibility(seeing_);
  for (Component* listener : seeing_) {
    SpriteRenderer* sr = listener->gameObject().GetComponent<SpriteRenderer>();
    if (!sr) continue;
    const GameObject& o = sr->gameObject();
    bool visible = false;
    if (cam && sr->isActiveAndEnabled() && !sr->sprite.empty()) {
      const Vec2 half = sr->WorldSize() * 0.5f;
      // A turned sprite is tested as a square that holds it at any angle. The factor is just above
      // the square root of 2: half sizes 3 and 1 give r = 4.24, beyond the corner distance of
      // 3.16. It may thus count as seen slightly outside the view.
      const float r = std::max(half.x, half.y) * (o.rotation() == 0.f ? 1.f : 1.4143f);
      visible = cam->Sees(o.position(), o.rotation() == 0.f ? half : Vec2{r, r});
    }
    sr->SetVisible(visible);
  }
}

}  // namespace meme
