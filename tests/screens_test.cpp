// Every label of the four scenes keeps its text inside its box, on every screen a player can open,
// at the design size, on a phone's 844×390 (the design letterboxed into it) and in the layout for
// fingers on the smallest phone's 740×360, where no letter is drawn under kTouchLeastTextSize, in
// Russian and in English: each label is drawn with its text and without it, and no pixel outside its
// box (give or take a little room for outlines) may differ; on a framed button the box is kept off the
// button's rounded rim. Labels filled at run time show the longest text they can get: the biggest
// numbers, the longest name the profile takes and the most a text field takes, every hero's name and
// description. In English no label but a player's own text shows a Cyrillic letter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <regex>
#include <set>

#include "menu/box_manager.h"
#include "menu/collection_filter.h"
#include "menu/pass/award_caption.h"
#include "menu/pass/season_pass.h"
#include "progress/keys.h"
#include "render/renderer.h"
#include "services/advertising.h"
#include "software_canvas.h"
#include "test_world.h"

namespace meme::testing {
namespace {

// Counters saturate here, so it is the longest number any of them shows.
const std::string kBiggest = std::to_string(std::numeric_limits<int32_t>::max());

std::string PathOf(const GameObject& o) { return (o.parent() ? PathOf(*o.parent()) : "") + "/" + o.name(); }

// The texts a label filled at run time can show; the test shows the one that takes the most room.
using Texts = std::function<std::vector<std::string>(Scene&)>;
using Variants = std::map<std::string, Texts>;

Texts Just(std::string text) {
  return [text](Scene&) { return std::vector<std::string>{text}; };
}

std::vector<std::string> EveryDescription(Scene& s) {
  BoxManager* manager = s.FindObjectOfType<BoxManager>();
  std::vector<std::string> all;
  for (int i = 0; i < manager->rosterSize(); ++i) all.push_back(manager->CharacterDescriptionList(i));
  return all;
}

// What the collection says of each locked hero.
std::vector<std::string> EveryLockedHeroNote(Scene& s) {
  LockedHeroInfo* info = s.FindObjectsOfType<LockedHeroInfo>(true).front();
  std::vector<std::string> all;
  for (int i = 0; i < info->boxManager->rosterSize(); ++i) {
    info->Show(i);
    all.push_back(info->label->text);
  }
  return all;
}

// What the award panel says of each award of the season pass: its caption or its note.
std::vector<std::string> EveryAwardSaying(Scene& s, Ref<Text> AwardCaption::*label) {
  AwardCaption* says = s.FindObjectsOfType<AwardCaption>(true).front();
  GameObject& note = says->note->gameObject();
  const bool noteShown = note.activeSelf(), heroShown = says->heroDescription->activeSelf();
  std::vector<std::string> all;
  for (int award = 0; award < kAwards; ++award) {
    says->ShowAward(award);
    all.push_back((says->*label)->text);
  }
  note.SetActive(noteShown);
  says->heroDescription->SetActive(heroShown);
  return all;
}

Variants MenuVariants() {
  return {
      {"/Canvas/HeroCard/Window/Description", EveryDescription},
      {"/Canvas/OpenBoxPanel/Description", EveryDescription},
      {"/Canvas/AwardPanel/Window/Description", EveryDescription},
      {"/Canvas/AwardPanel/Window/Caption",
       [](Scene& s) { return EveryAwardSaying(s, &AwardCaption::caption); }},
      {"/Canvas/AwardPanel/Window/Note", [](Scene& s) { return EveryAwardSaying(s, &AwardCaption::note); }},
      {"/Canvas/CollectionPanel/Window/LockedInfo/Box/Label", EveryLockedHeroNote},
      // The largest single gain: an advert's fourth view.
      {"/Canvas/CrystalGain/Note", Just("+400")},
      {"/Canvas/CoinGain/Note", Just("+400")},
      {"/Canvas/LoadingPanel/Percent", Just("100")}};
}

// A run's counters and its results.
Variants GameVariants(std::vector<std::string> counters) {
  Variants v{{"/Canvas/LoadingPanel/Percent", Just("100")},
             {"/Canvas/LoseScreen/Window/Coins/Value", Just(kBiggest)},
             {"/Canvas/LoseScreen/Window/Score/Value", Just(kBiggest)},
             {"/Canvas/LoseScreen/Window/Record/Value", Just(kBiggest)}};
  for (const std::string& path : counters) v[path] = Just(kBiggest);
  return v;
}

Variants VariantsOf(const std::string& scene) {
  if (scene == "menu") return MenuVariants();
  if (scene == "shooter") return GameVariants({"/Canvas/Coins/Value", "/Canvas/Kills/Value"});
  return GameVariants({"/Canvas/Coins/Value", "/Canvas/Score/Value"});
}

// How a player brings up a panel that the game shows and hides by itself, and how it goes again; the
// other panels are shown and hidden as they are. A panel may be opened more ways than one.
struct Opening {
  const char* panel;
  std::function<void(TestWorld&)> open, close;
};

void HideHeroCard(TestWorld& w) { w.scene().FindPath("/Canvas/HeroCard")->SetActive(false); }

LocalAdvertising& LocalAdverts(TestWorld& w) { return dynamic_cast<LocalAdvertising&>(w.engine().adverts()); }

const std::vector<Opening> kOpenings = {
    // The active hero's card says it is chosen; another's offers to choose it.
    {"/Canvas/HeroCard", [](TestWorld& w) { w.scene().FindObjectOfType<BoxManager>()->OpenHero(0); },
     HideHeroCard},
    {"/Canvas/HeroCard", [](TestWorld& w) { w.scene().FindObjectOfType<BoxManager>()->OpenHero(1); },
     HideHeroCard},
    // The local advertising service's promotion, playing a video.
    {"/Canvas/AdvertScreen",
     [](TestWorld& w) {
       LocalAdverts(w).MakeReady();
       LocalAdverts(w).Show(kRewardedVideo);
     },
     [](TestWorld& w) { LocalAdverts(w).Close(); }},
};

std::string Times(int n, const std::string& letter) {
  std::string text;
  for (int i = 0; i < n; ++i) text += letter;
  return text;
}

// Every balance, lifetime counter and record at its most, every hero but the last unlocked (the
// count reads as long as with all of them, and a locked card shows its lock), the longest name the
// profile's field takes in its widest letter, the switches that read longer when off, and an advert
// just watched (the adverts' panels count down the wait).
void StoreTheLongest(ProgressStore& store, int heroes, int nameLength, UtcTime now) {
  namespace keys = progress;
  for (std::string_view key :
       {keys::kKristal, keys::kCoins, keys::kKristalsEarned, keys::kCoinsEarned, keys::kAdsViewed,
        keys::kOpenBox, keys::kRecordScore, keys::kRecordScoreL2, keys::kRecordScoreL3, keys::kProgressPass,
        keys::kProgressPass2, keys::kProgressPass3})
    store.SetInt(key, std::numeric_limits<int32_t>::max());
  for (int i = 0; i + 1 < heroes; ++i) store.SetInt(keys::HeroKey(i), 1);
  store.SetString(keys::kUserName, Times(nameLength, "Ж"));
  store.SetInt(keys::kResumeCountdown, 0);
  store.SetString(keys::kLastClaimedTimeAds, FormatDateTime(now));
}

// The game's scenes with the game's own advertising service, whose promotion has a screen.
struct GameWorld {
  GameWorld() { w.engine().SetAdvertising(&adverts); }
  Log log{false};
  LocalAdvertising adverts{LocalAdvertising::Clock::Stepped, {}, log};
  TestWorld w{true};
};

// Loads a scene with the longest texts in the store (the menu twice: once to learn the roster).
void LoadWithTheLongest(TestWorld& w, const std::string& scene) {
  std::string error;
  ASSERT_TRUE(w.engine().LoadSceneNow("menu", &error)) << error;
  const int heroes = w.scene().FindObjectOfType<BoxManager>()->rosterSize();
  const int nameLength = w.scene()
                             .FindPath("/Canvas/ProfilePanel/Window/NamePanel/Window/Field")
                             ->GetComponent<InputField>()
                             ->characterLimit;
  StoreTheLongest(w.store(), heroes, nameLength, w.clock().Now());
  ASSERT_TRUE(w.engine().LoadSceneNow(scene, &error)) << error;
  w.Frames(2);
}

// A path with its numbers left out: the copies of one template (roster cards, award cells) read alike.
std::string Shape(const std::string& path) {
  std::string shape;
  for (char c : path)
    if (!std::isdigit(static_cast<unsigned char>(c))) shape += c;
  return shape;
}

// Where a label may paint: its box, kept off the rounded rim of a framed button it sits on.
Rect Room(const Text& label, Rect box) {
  constexpr float kButtonRim = 10.f;
  const GameObject* parent = label.gameObject().parent();
  const Image* face = parent ? parent->GetComponent<Image>() : nullptr;
  if (face && face->slice > 0 && parent->GetComponent<Button>()) {
    const Rect button = parent->GetComponent<RectTransform>()->rect();
    box = box.Intersect({button.x + kButtonRim, box.y, button.w - 2.f * kButtonRim, box.h});
  }
  // The outline and a pixel or two of a glyph's rim.
  const float slack = static_cast<float>(label.outline) + 2.f;
  return {box.x - slack, box.y - slack, box.w + 2.f * slack, box.h + 2.f * slack};
}

bool Inside(const Rect& r, const Rect& outer) {
  return r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w && r.y + r.h <= outer.y + outer.h;
}

// Opens every screen of the scene in turn (the bare scene, each panel, each hidden part of a panel:
// a tab's page, a badge, a dialog inside it), scrolls each list through, and draws each label with
// and without its text.
class LabelCheck {
 public:
  LabelCheck(TestWorld& w, std::string scene, int width, int height, Variants variants)
      : w_(w), scene_(std::move(scene)), drawn_(w, width, height), variants_(std::move(variants)) {
    for (Text* t : w.scene().FindObjectsOfType<Text>(true)) all_.push_back(t);
    for (const auto& [path, texts] : variants_)
      if (!w.scene().FindPath(path)) missing.push_back(path);
    // A text field's label shows as much as the field takes, in its widest letter.
    for (const InputField* field : w.scene().FindObjectsOfType<InputField>(true))
      if (field->textComponent && field->characterLimit > 0)
        variants_.try_emplace(PathOf(field->textComponent->gameObject()),
                              Just(Times(field->characterLimit, "Ж")));
  }

  void Run() {
    std::vector<GameObject*> panels, canvases;
    for (Canvas* c : w_.scene().FindObjectsOfType<Canvas>()) canvases.push_back(&c->gameObject());
    for (GameObject* canvas : canvases)
      for (GameObject* child : canvas->children())
        if (!child->activeSelf() || child->GetComponent<EscapeCloses>()) panels.push_back(child);
    for (GameObject* panel : panels) panel->SetActive(false);
    w_.Frames(2);
    for (GameObject* canvas : canvases) Open({canvas}, panels);
    for (GameObject* panel : panels) {
      std::vector<Opening> ways;
      for (const Opening& o : kOpenings)
        if (PathOf(*panel) == o.panel) ways.push_back(o);
      if (ways.empty())
        ways.push_back({"", [panel](TestWorld&) { panel->SetActive(true); },
                        [panel](TestWorld&) { panel->SetActive(false); }});
      for (const Opening& way : ways) {
        way.open(w_);
        w_.Frames(2);
        Open({panel}, {});
        way.close(w_);
        w_.Frames(1);
      }
    }
  }

  // "scene /path «text»: N pixels outside its box", one for each label that runs out of its box.
  std::vector<std::string> overflows;
  // Labels given texts to show that the scene lacks.
  std::vector<std::string> missing;
  // In the layout for fingers, labels with letters drawn under kTouchLeastTextSize, and labels of the
  // game's own texts (not the longest a player can give them) cut short.
  std::vector<std::string> small, cut;
  // Labels that show Russian while another language is shown.
  std::vector<std::string> untranslated;

  // Labels with a text that no screen showed, neither they nor a copy of their template.
  std::vector<std::string> NeverShown() const {
    std::vector<std::string> never;
    for (const Text* t : all_) {
      const std::string path = PathOf(t->gameObject());
      if (!seen_.count(Shape(path)) && !Blank(t->text)) never.push_back(path + " «" + t->text + "»");
    }
    std::sort(never.begin(), never.end());
    return never;
  }

 private:
  static bool Blank(const std::string& text) { return text.find_first_not_of(" \n") == std::string::npos; }

  // The labels under `roots` on their screen, then each hidden part of them in turn: shown, checked
  // and hidden again; the copies of one template are shown together. `closed` are the panels kept
  // shut meanwhile.
  void Open(const std::vector<GameObject*>& roots, const std::vector<GameObject*>& closed) {
    CheckLabels(roots);
    std::vector<GameObject*> parts;
    for (GameObject* root : roots) HiddenParts(*root, closed, parts);
    std::map<std::string, std::vector<GameObject*>> alike;
    for (GameObject* part : parts) alike[Shape(PathOf(*part))].push_back(part);
    for (const auto& [shape, copies] : alike) {
      for (GameObject* part : copies) part->SetActive(true);
      w_.Frames(2);
      Open(copies, closed);
      for (GameObject* part : copies) part->SetActive(false);
      w_.Frames(1);
    }
  }

  static bool HoldsText(const GameObject& o) {
    return o.GetComponent<Text>() || std::any_of(o.children().begin(), o.children().end(),
                                                 [](const GameObject* c) { return HoldsText(*c); });
  }

  static void HiddenParts(GameObject& o, const std::vector<GameObject*>& closed,
                          std::vector<GameObject*>& out) {
    for (GameObject* child : o.children()) {
      if (std::find(closed.begin(), closed.end(), child) != closed.end()) continue;
      if (!child->activeSelf()) {
        if (HoldsText(*child)) out.push_back(child);
      } else {
        HiddenParts(*child, closed, out);
      }
    }
  }

  static void Labels(GameObject& o, std::vector<Text*>& out) {
    if (!o.activeInHierarchy()) return;
    if (Text* t = o.GetComponent<Text>(); t && t->enabled) out.push_back(t);
    for (GameObject* child : o.children()) Labels(*child, out);
  }

  // The output's pixels, row after row.
  std::vector<uint32_t> Pixels() const {
    const SDL_Surface* s = drawn_.output.surface;
    std::vector<uint32_t> all(static_cast<size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y)
      std::memcpy(&all[static_cast<size_t>(y) * s->w], static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                  static_cast<size_t>(s->w) * 4);
    return all;
  }

  // Drawn at rest (no animation scaling, moving or fading anything) until every picture is made.
  std::vector<uint32_t> Draw() {
    for (const auto& o : w_.scene().objects()) o->visual = {};
    std::vector<uint32_t> last, now;
    for (int i = 0; i < 12 && (i < 2 || now != last); ++i) {
      last = std::move(now);
      drawn_.renderer.Draw(w_.scene());
      now = Pixels();
    }
    return now;
  }

  // A label filled at run time shows, of the texts it can get, the one that takes the most room.
  void ShowTheLongest(Text& label) {
    const auto it = variants_.find(PathOf(label.gameObject()));
    if (it == variants_.end()) return;
    const Rect box = label.gameObject().GetComponent<RectTransform>()->rect();
    std::string longest;
    float most = -std::numeric_limits<float>::infinity();
    for (const std::string& text : it->second(w_.scene())) {
      label.text = text;
      const Vec2 room = drawn_.renderer.Shown(label, {box.w, box.h}).extent;
      const float excess = std::max(room.x - box.w, room.y - box.h);
      if (excess > most) most = excess, longest = text;
    }
    label.text = longest;
  }

  void CheckLabels(const std::vector<GameObject*>& roots) {
    std::vector<Text*> labels;
    for (GameObject* root : roots) Labels(*root, labels);
    if (labels.empty()) return;
    Draw();  // the renderer's scale, for laying the variants out
    for (Text* label : labels) ShowTheLongest(*label);
    std::erase_if(labels, [](const Text* t) { return Blank(t->text); });
    if (labels.empty()) return;
    ScrollView* list = nullptr;
    for (ScrollView* s : w_.scene().FindObjectsOfType<ScrollView>())
      for (const GameObject* o = &s->gameObject(); o; o = o->parent())
        if (std::find(roots.begin(), roots.end(), o) != roots.end()) list = s;
    // A list is checked a view at a time, from its top to its end.
    std::set<const Text*> checked;
    for (int view = 0; view < 100; ++view) {
      CheckInView(labels, checked);
      if (!list || checked.size() == labels.size()) break;
      const float before = list->content->anchoredPosition.y;
      list->ScrollBy({0.f, -list->gameObject().GetComponent<RectTransform>()->rect().h * 0.8f});
      if (list->content->anchoredPosition.y == before) break;
    }
    if (list) list->ScrollBy({0.f, 1e6f});
  }

  // The labels wholly in view, each drawn without its text against the screen with all of them.
  void CheckInView(const std::vector<Text*>& labels, std::set<const Text*>& checked) {
    const std::vector<uint32_t> shown = Draw();
    std::map<const GameObject*, UiNode> nodes;
    for (const UiNode& n : LayoutUi(w_.scene())) nodes.emplace(n.object, n);
    for (Text* label : labels) {
      const auto node = nodes.find(&label->gameObject());
      if (checked.count(label) || node == nodes.end()) continue;
      const Rect room = Room(*label, node->second.rect);
      if (!Inside(room, node->second.clip)) continue;  // partly scrolled out: checked where it shows whole
      checked.insert(label);
      if (w_.engine().touchLayout()) CheckTouchSize(*label, node->second.rect);
      label->enabled = false;
      const Spill spill = Compare(shown, room);
      label->enabled = true;
      const std::string path = PathOf(label->gameObject());
      if (spill.drawn > 0) seen_.insert(Shape(path));
      const std::string text = label->Shown(w_.engine().texts());
      if (spill.outside > 0)
        overflows.push_back(scene_ + " " + path + " «" + text + "»: " + std::to_string(spill.outside) +
                            " pixels outside its box");
      if (label->richText && w_.engine().texts().language() != Translations::kSourceLanguage &&
          std::regex_search(text, std::regex("[\xD0-\xD3][\x80-\xBF]")))
        untranslated.push_back(path + " «" + text + "»");
    }
  }

  void CheckTouchSize(const Text& label, const Rect& box) {
    const Renderer::ShownText shown = drawn_.renderer.Shown(label, {box.w, box.h});
    const std::string path = PathOf(label.gameObject());
    if (shown.leastSize < kTouchLeastTextSize) small.push_back(path + ": " + std::to_string(shown.leastSize));
    // What a player makes long (a name of the most letters, a balance of ten digits) may be cut.
    const bool longest = variants_.count(path) > 0 || label.text.find("ЖЖЖ") != std::string::npos ||
                         label.text.find_first_not_of("0123456789") == std::string::npos;
    if (!longest && shown.text.find("…") != std::string::npos && label.text.find("…") == std::string::npos)
      cut.push_back(path + " «" + label.text + "» as «" + shown.text + "»");
  }

  // The pixels that the label's text paints (the screen `shown` with it against the screen now,
  // without it), and how many of them lie outside `room`.
  struct Spill {
    int drawn = 0, outside = 0;
  };
  Spill Compare(const std::vector<uint32_t>& shown, const Rect& room) {
    drawn_.renderer.Draw(w_.scene());
    const SDL_Surface* s = drawn_.output.surface;
    Spill spill;
    for (int y = 0; y < s->h; ++y) {
      const auto* row =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
      const uint32_t* before = &shown[static_cast<size_t>(y) * s->w];
      if (std::memcmp(row, before, static_cast<size_t>(s->w) * 4) == 0) continue;
      for (int x = 0; x < s->w; ++x) {
        if (row[x] == before[x]) continue;
        ++spill.drawn;
        spill.outside += !room.Contains(drawn_.renderer.WindowToDesign({x + 0.5f, y + 0.5f}));
      }
    }
    return spill;
  }

  TestWorld& w_;
  std::string scene_;
  DrawnCanvas drawn_;
  Variants variants_;
  std::vector<const Text*> all_;
  std::set<std::string> seen_;  // the shapes of the labels seen
};

std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += "\n  " + line;
  return all;
}

struct Screens {
  const char* scene;
  int width, height;
  const char* language;
  bool touch = false;  // the layout for fingers
};

void PrintTo(const Screens& s, std::ostream* os) {
  *os << s.scene << " at " << s.width << "x" << s.height << (s.touch ? " on touch" : "") << " in " << s.language;
}

class LabelsStayInTheirBoxes : public ::testing::TestWithParam<Screens> {};

TEST_P(LabelsStayInTheirBoxes, OnEveryScreenWithTheLongestTexts) {
  const Screens& c = GetParam();
  GameWorld game;
  TestWorld& w = game.w;
  w.engine().SetTouchLayout(c.touch);
  ASSERT_TRUE(w.engine().SetLanguage(c.language));
  LoadWithTheLongest(w, c.scene);
  LabelCheck check(w, c.scene, c.width, c.height, VariantsOf(c.scene));
  check.Run();
  EXPECT_EQ(check.missing, std::vector<std::string>{}) << "texts given for labels the scene lacks";
  EXPECT_TRUE(check.overflows.empty())
      << c.width << "x" << c.height << ":" << Lines(check.overflows);
  EXPECT_TRUE(check.small.empty()) << "letters under the least size on touch:" << Lines(check.small);
  EXPECT_TRUE(check.cut.empty()) << "the game's texts cut short on touch:" << Lines(check.cut);
  EXPECT_TRUE(check.NeverShown().empty()) << "labels no screen showed:" << Lines(check.NeverShown());
  EXPECT_TRUE(check.untranslated.empty()) << "labels in Russian:" << Lines(check.untranslated);
}

// A text too long for its box is named with its scene, path and text wherever it stands: on the bare
// screen, in a panel, on a hidden tab page of a panel.
TEST(LabelsStayInTheirBoxes, ALongTextPlantedAnywhereIsNamed) {
  GameWorld game;
  TestWorld& w = game.w;
  LoadWithTheLongest(w, "menu");
  const std::vector<std::pair<std::string, std::string>> planted = {
      {"/Canvas/MainButtons/Play/Label", "Играть прямо сейчас и до самого утра"},
      {"/Canvas/StatsPanel/Window/Row0/Caption", "Боксов открыто за всё время игры на этом телефоне"},
      {"/Canvas/PassPanel/Window/Season2/Goal",
       "Очки сезона — рекорд полёта, самого длинного полёта между колоннами за всё время"}};
  for (const auto& [path, text] : planted) w.scene().FindPath(path)->GetComponent<Text>()->text = text;
  LabelCheck check(w, "menu", 1280, 720, VariantsOf("menu"));
  check.Run();
  for (const auto& [path, text] : planted) {
    const std::string named = "menu " + path + " «" + text + "»: ";
    EXPECT_TRUE(std::any_of(check.overflows.begin(), check.overflows.end(),
                            [&](const std::string& o) { return o.starts_with(named); }))
        << named << "is missing from:" << Lines(check.overflows);
  }
}

std::vector<Screens> EveryScreen() {
  struct Size {
    int width, height;
    bool touch;
  };
  std::vector<Screens> all;
  for (const char* language : {"ru", "en"})
    for (const char* scene : {"menu", "runner", "flyer", "shooter"})
      for (const Size& size : {Size{1280, 720, false}, Size{844, 390, false}, Size{740, 360, true}})
        all.push_back({scene, size.width, size.height, language, size.touch});
  return all;
}

INSTANTIATE_TEST_SUITE_P(Scenes, LabelsStayInTheirBoxes, ::testing::ValuesIn(EveryScreen()),
                         [](const auto& param) {
                           return std::string(param.param.scene) + "_" + std::to_string(param.param.width) +
                                  "x" + std::to_string(param.param.height) + (param.param.touch ? "_touch" : "") +
                                  "_" + param.param.language;
                         });

}  // namespace
}  // namespace meme::testing
