/*
 * Runs a language of one text command per line against a running game: it loads scenes, steps
 * frames, sends input, changes state, and reads or checks values. Line trims the text and Execute
 * splits it into words and picks the command; targets go through Resolve, and reads through
 * Evaluate, Read and Attribute. Answers go to the output stream as JSON lines, while a DriverError
 * travels up to Line, which prints it and turns it into an exit code. A scene must be loaded
 * before a command can name a target, and Execute steps the engine for `frames` and `seconds`
 * alone, so a script has to ask for the time its effects need.
 */
#include "app/driver.h"

#include <SDL.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <tuple>

#include "app/app.h"
#include "app/driver_values.h"
#include "app/screenshooter.h"
#include "flow/player_settings.h"
#include "render/rendering.h"
#include "ui/ui.h"

namespace meme {

using nlohmann::json;

namespace {

// The longest wait one `frames` or `seconds` line may ask for.
constexpr double kLongestWait = 86'400.0;
// 0001-01-01T00:00:00Z and 9999-12-31T23:59:59Z in seconds since 1970.
constexpr double kEarliestUtc = -62'135'596'800.0, kLatestUtc = 253'402'300'799.0;

}  // namespace

// Its state outlives a line: the carried microseconds and the screenshooter last as long as the
// object, so lines that belong to one run should go to one Driver.
class Driver {
 public:
  // Keeps references to the game, its engine and both streams: they must outlive the driver.
  Driver(Game& game, std::ostream& out, std::ostream& err)
      : game_(game), engine_(game.engine()), out_(out), err_(err) {}

  // Stops at the first line with a code other than 0 and returns that code; the lines after it do
  // not run. Numbers count from 1 and include blank and comment lines, so they match an editor's.
  int Run(const std::string& text, const std::string& name) {
    // Some editors start a UTF-8 file with a byte-order mark: it is no part of the first command.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
    std::string line;
    int number = 0;
    while (std::getline(in, line))
      if (const int code = Line(line, name, ++number)) return code;
    // A failing line has flushed in Line already; this covers the run that reaches its end.
    out_.flush();
    return 0;
  }

  // Takes its own copy of the line because it trims it. Returns 0 for a line that worked or had
  // nothing to do, else the code the DriverError carries.
  int Line(std::string line, const std::string& name, int number) {
    // getline leaves the carriage return of a CRLF file in place, and it would end up in arguments
    // that take the rest of the line, such as a typed text or a file name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    // A # opens a comment only as the first character after the blanks: further on it belongs to
    // the command, as in @Type#2.
    if (first == std::string::npos || line[first] == '#') return 0;
    try {
      Execute(line.substr(first));
    } catch (const DriverError& e) {
      // The message names the script, the line's number and the line itself. The output is flushed
      // too, so answers given before the failure are not left in the buffer.
      err_ << name << ":" << number << ": " << e.message << "\n    " << line << "\n";
      out_.flush();
      return e.code;
    }
    return 0;
  }

 private:
  // Malformed does not return, so a branch may go on after it as if its check had passed. Branches
  // read single arguments from `w`, and arguments that may hold spaces from the line itself with
  // RestAfter.
  void Execute(const std::string& line) {
    const std::vector<std::string> w = Words(line);
    if (w.empty()) return;  // only whitespace that is neither a space nor a tab (a form feed, say)
    const std::string& cmd = w[0];
    // Counts the arguments after the command word and sets a lower bound: w[n] exists once need(n)
    // has passed. Surplus words are not refused here.
    auto need = [&](size_t n) {
      if (w.size() < n + 1) Malformed(cmd + " needs " + std::to_string(n) + " argument(s)");
    };
    if (cmd == "scene") {
      need(1);
      std::string error;
      if (!engine_.LoadSceneNow(w[1], &error)) Malformed(error);
    } else if (cmd == "frames") {
      need(1);
      const int n = Int(w[1]);
      // Without a second argument a frame lasts a sixtieth of a second, the same step `seconds`
      // uses.
      const double dt = w.size() > 2 ? Number(w[2]) : 1.0 / 60.0;
      if (n < 0 || dt < 0) Malformed("frames takes a count and a frame time that are not negative");
      if (dt > kLongestWait) Malformed("frames takes a frame time of at most a day (86400 s)");
      for (int i = 0; i < n; ++i) Frame(dt);
    } else if (cmd == "seconds") {
      need(1);
      const double s = Number(w[1]);
      if (s < 0) Malformed("seconds takes a time that is not negative");
      if (s > kLongestWait) Malformed("seconds takes at most a day (86400 s)");
      // The time becomes the nearest whole number of 1/60 s frames: 0.5 gives 30 frames, 0.01
      // gives 1 (0.6 rounded up) and 0.005 gives none (0.3 rounded down).
      for (long i = 0, n = std::lround(s * 60.0); i < n; ++i) Frame(1.0 / 60.0);
    } else if (cmd == "click") {
      need(1);
      Click(w[1]);
    } else if (cmd == "press" || cmd == "release") {
      need(1);
      Press(w[1], cmd == "press");
    } else if (cmd == "drag") {
      need(3);
      Drag(w[1], {static_cast<float>(Number(w[2])), static_cast<float>(Number(w[3]))});
    } else if (cmd == "stick") {
      need(2);
      Joystick* j = RequireScene().FindObjectOfType<Joystick>(true);
      if (!j) Malformed("this scene has no joystick");
      j->Set(static_cast<float>(Number(w[1])), static_cast<float>(Number(w[2])));
    } else if (cmd == "key" || cmd == "keydown" || cmd == "keyup") {
      need(1);
      // The name is the rest of the line, not one word, because SDL has key names with a space in
      // them, such as Left Shift.
      const SDL_Keycode key = SDL_GetKeyFromName(RestAfter(line, 1).c_str());
      if (key == SDLK_UNKNOWN)
        Malformed("unknown key \"" + RestAfter(line, 1) +
                  "\" (names as SDL writes them: Escape, Space, Up, W)");
      // `key` sends both halves with no frame between them; `keydown` leaves the key held until a
      // `keyup`, so frames can run while it is down.
      if (cmd != "keyup") engine_.input().KeyDown(key);
      if (cmd != "keydown") engine_.input().KeyUp(key);
    } else if (cmd == "focus") {
      need(1);
      if (w[1] != "lost") Malformed("focus takes \"lost\"");
      engine_.input().FocusLost();
    } else if (cmd == "place") {
      need(3);
      // The object's body follows its transform at the next physics step.
      ObjectOf(w[1]).SetPosition({static_cast<float>(Number(w[2])), static_cast<float>(Number(w[3]))});
    } else if (cmd == "type") {
      need(1);
      // ObjectOf also follows a reference field, so the input field can be named by its path or
      // through the component that points to it.
      GameObject& o = ObjectOf(w[1]);
      InputField* f = o.GetComponent<InputField>();
      if (!f) Malformed(w[1] + " is not an input field");
      // The text is the rest of the line after the target, with its spaces. need(1) asks for the
      // target alone, so a line without a text is accepted.
      f->SetText(RestAfter(line, 2));
    } else if (cmd == "call") {
      need(1);
      Call(w[1], w.size() > 2 ? std::optional<int32_t>(Int(w[2])) : std::nullopt);
    } else if (cmd == "set") {
      need(2);
      // The word `store` in the target's place picks the saved values instead of a component's
      // field. That form has one more argument, hence the second need.
      if (w[1] == "store") {
        need(3);
        SetStore(w[2], ParseLiteral(RestAfter(line, 3)));
      } else {
        SetField(w[1], ParseLiteral(RestAfter(line, 2)));
      }
    } else if (cmd == "unset") {
      need(2);
      if (w[1] != "store") Malformed("unset works on the store only: unset store KEY");
      engine_.store().DeleteKey(w[2]);
    } else if (cmd == "clock") {
      need(1);
      Clock(w);
    } else if (cmd == "get") {
      need(1);
      const std::string expr = RestAfter(line, 1);
      out_ << Dump(json{{"get", expr}, {"value", Evaluate(expr)}}) << "\n";
    } else if (cmd == "expect") {
      Expect(line, w);
    } else if (cmd == "adverts") {
      need(1);
      Adverts(w[1]);
    } else if (cmd == "lang") {
      need(1);
      if (!ChooseLanguage(engine_, w[1])) Malformed("the game has no language \"" + w[1] + "\" (" + Languages() + ")");
    } else if (cmd == "screenshot") {
      need(1);
      std::string file = RestAfter(line, 1);
      int width = 1280, height = 720;
      // The last word is a size only if it consists of digits and x and a file name stands before
      // it: `screenshot 844x390` alone saves to a file of that name.
      if (w.size() > 2 && w.back().find_first_not_of("0123456789x") == std::string::npos) {
        const auto size = ParseSize(w.back());
        if (!size) Malformed("screenshot takes an output size such as 844x390, each side from 16 to 4096");
        std::tie(width, height) = *size;
        // Cuts the size and the blanks before it off the file name. With "a.png 844x390" the size
        // starts at 6, the last character that is not blank before it is at 4, and erasing from 5
        // leaves "a.png".
        file.erase(file.find_last_not_of(" \t", file.rfind(w.back()) - 1) + 1);
      }
      // The screenshooter is kept from shot to shot and made anew when the output size changes.
      if (!shooter_ || !shooter_->Shows(width, height))
        shooter_ = std::make_unique<Screenshooter>(engine_, width, height);
      if (const std::string problem = shooter_->Shoot(RequireScene(), file); !problem.empty())
        Malformed("the screenshot could not be saved: " + problem);
    } else {
      Malformed("unknown command \"" + cmd + "\"");
    }
  }

  // Steps the game by one frame. In a run without a manual clock it moves the engine alone.
  void Frame(double dt) {
    // The UTC clock runs with the frames, as it would on a device, to the microsecond: a frame sees
    // the clock with its own time passed, as its game time does.
    if (ManualUtcClock* clock = game_.manualClock()) {
      // The clock takes whole microseconds, so the fraction is carried over. Frames of 1/60 s are
      // 16666.67 microseconds: the first advances the clock by 16666, the second by 17333 with
      // about 0.33 left. Dropping fractions would make the clock fall behind game time over a long
      // run.
      realCarryUs_ += dt * 1e6;
      const auto whole = static_cast<long long>(realCarryUs_);
      if (whole > 0) {
        clock->Advance(std::chrono::microseconds(whole));
        realCarryUs_ -= static_cast<double>(whole);
      }
    }
    engine_.Frame(dt);
  }

  // Takes all the words of the line, w[0] being `clock`. `clock set` without a time falls through
  // to the last branch and its message.
  void Clock(const std::vector<std::string>& w) {
    ManualUtcClock* clock = game_.manualClock();
    if (!clock) Malformed("the clock can be moved only in a headless run");
    if (w[1] == "set" && w.size() > 2) {
      auto t = ParseIsoUtc(w[2]);
      if (!t) Malformed("clock set expects a time such as 2026-01-01T00:00:00Z");
      clock->Set(*t);
    } else if (w[1].starts_with('+')) {
      // Dates print and read back from the year 1 to 9999: the clock stays there.
      const double by = Number(w[1].substr(1));
      // The target time is checked in seconds as a double before anything becomes an integer: a
      // huge number would overflow llround, while a step within these years is at most about
      // 3.2e17 microseconds and fits 64 bits. A minus after the plus is read too: +-60 gives a
      // step of -60 s.
      const double to = std::chrono::duration<double>(clock->Now().time_since_epoch()).count() + by;
      if (!(to >= kEarliestUtc && to <= kLatestUtc))
        Malformed("clock +SECONDS would move the clock out of the years 1 to 9999");
      clock->Advance(std::chrono::microseconds(std::llround(by * 1e6)));
    } else {
      Malformed("clock takes +SECONDS or set TIME");
    }
  }

  // The local advertising service's state: a video ready or none, the showing one finished, closed
  // early or failed.
  void Adverts(const std::string& what) {
    // The commands below exist on the local service alone; with another service the cast gives
    // null.
    auto* local = dynamic_cast<LocalAdvertising*>(&engine_.adverts());
    if (!local) {
      if (what == "none") return;  // a run without adverts never has a video
      Malformed("this run's advertising service is not \"local\" (config/settings.json \"adverts\")");
    }
    if (what == "ready")
      local->MakeReady();
    else if (what == "none")
      local->MakeNone();
    else if (what == "finish")
      local->FinishShowing();
    else if (what == "close")
      local->Close();
    else if (what == "fail")
      local->Fail();
    else
      Malformed("adverts takes ready, none, finish, close or fail");
  }

  std::string Languages() const {
    std::string list;
    for (const std::string& language : engine_.texts().languages()) list += (list.empty() ? "" : ", ") + language;
    return list;
  }

  // The way to the scene for the commands that need one: it refuses the line instead of handing on
  // a null pointer. Ask again after a `scene` command rather than keep the reference.
  Scene& RequireScene() {
    if (!engine_.scene()) Malformed("no scene is loaded yet (use: scene NAME)");
    return *engine_.scene();
  }

  // Accepts a text only if it is a number to its last character and fits 32 bits. stoll would stop
  // at the p of "12px" and report 2 characters used of 4; it throws on an empty text or one too
  // large, and both cases end in the same message.
  static int32_t Int(const std::string& s) {
    size_t used = 0;
    try {
      const long long v = std::stoll(s, &used);
      if (used == s.size() && v >= INT32_MIN && v <= INT32_MAX) return static_cast<int32_t>(v);
    } catch (const std::exception&) {
    }
    Malformed("\"" + s + "\" is not a whole number");
  }
  // As Int, for decimals. stod also reads "inf" and "nan", which isfinite keeps out, so callers
  // can check ranges with plain comparisons.
  static double Number(const std::string& s) {
    size_t used = 0;
    try {
      const double v = std::stod(s, &used);
      if (used == s.size() && std::isfinite(v)) return v;
    } catch (const std::exception&) {
    }
    Malformed("\"" + s + "\" is not a number");
  }

  // ---- Targets -------------------------------------------------------------------------------

  struct Target {
    // Set for an @Type target, null for a path.
    Component* component = nullptr;
    // Set in each target Resolve returns: the component's own object, or the one at the path.
    GameObject* object = nullptr;
    // The name after the first dot of an @Type target; empty for a path. It may turn out to be an
    // attribute of the object, which Read decides.
    std::string field;
    // The attribute after the field, or after a path; empty if none was given.
    std::string attr;
  };

  // These names must match those Attribute answers. One missing here would be taken for a part of
  // the object's name in a path, and for an unknown field after @Type.
  static bool IsAttr(std::string_view a) {
    static const char* kAttrs[] = {"text",   "active", "interactable", "color", "fill",
                                   "sprite", "state",  "position",     "tag",   "name"};
    for (const char* k : kAttrs)
      if (a == k) return true;
    return false;
  }

  // Turns a token into a component or an object, or refuses the line. "@Type#1.field.text" gives
  // the second Type in the scene, the field "field" and the attribute "text"; without #N the first
  // one is meant.
  Target Resolve(const std::string& token) {
    Scene& scene = RequireScene();
    Target t;
    if (token.starts_with('@')) {
      const size_t dot = token.find('.');
      std::string typePart = token.substr(1, dot == std::string::npos ? std::string::npos : dot - 1);
      int index = 0;
      if (const size_t hash = typePart.find('#'); hash != std::string::npos) {
        index = Int(typePart.substr(hash + 1));
        typePart = typePart.substr(0, hash);
      }
      // Checked before the search, so that a misspelt type gets another message than a type this
      // scene has none of.
      if (!engine_.components().Find(typePart)) Malformed("unknown component type \"" + typePart + "\"");
      int seen = 0;
      for (const auto& o : scene.objects()) {
        if (o->isTemplate() || o->destroyed()) continue;
        // `seen` counts matches from 0 across the objects in scene order, two on one object
        // counting twice. Once it has passed `index` nothing matches again, so the rest of the
        // inner loop cannot replace the find. Inactive objects count here, unlike in `count
        // @Type`.
        for (const auto& c : o->components())
          if (c->type().name == typePart && seen++ == index) t.component = c.get();
        if (t.component) break;
      }
      if (!t.component)
        Malformed("no " + typePart + (index ? " #" + std::to_string(index) : "") + " in scene \"" +
                  scene.name() + "\"");
      t.object = &t.component->gameObject();
      if (dot != std::string::npos) {
        const std::string rest = token.substr(dot + 1);
        // The field ends at the next dot, and whatever follows goes to the attribute unsplit.
        const size_t dot2 = rest.find('.');
        t.field = rest.substr(0, dot2);
        if (dot2 != std::string::npos) t.attr = rest.substr(dot2 + 1);
        if (t.field.empty()) Malformed("\"" + token + "\" names no field");
      }
      return t;
    }
    if (token.starts_with('/') || token.starts_with('~')) {
      std::string path = token;
      // The last dot separates an attribute only if a known attribute name follows, so object
      // names may hold dots: "/Menu/v1.2" stays whole, and "/Menu/v1.2.text" is the text of
      // "/Menu/v1.2".
      if (const size_t dot = token.rfind('.'); dot != std::string::npos && IsAttr(token.substr(dot + 1))) {
        path = token.substr(0, dot);
        t.attr = token.substr(dot + 1);
      }
      t.object = scene.FindPath(path);
      if (!t.object) Malformed("no object at \"" + path + "\" in scene \"" + scene.name() + "\"");
      return t;
    }
    Malformed("\"" + token + "\" is not a target (@Type, @Type.field or /Path)");
  }

  // The object a command acts on: the target itself, or, when a field is named, the object that
  // field refers to.
  GameObject& ObjectOf(const std::string& token) {
    Target t = Resolve(token);
    if (!t.field.empty()) {
      FieldGetter g(t.field);
      t.component->VisitFields(g);
      if (!g.found) Malformed(t.component->type().name + " has no field \"" + t.field + "\"");
      // The reference may be to an object or to a component, whose object is then taken. A field
      // that is null or no reference fails both casts and is refused below.
      GameObject* o = dynamic_cast<GameObject*>(g.reference);
      if (!o)
        if (auto* c = dynamic_cast<Component*>(g.reference)) o = &c->gameObject();
      if (!o) Malformed(token + " refers to nothing");
      return *o;
    }
    return *t.object;
  }

  // Reads an attribute of an object, or of the object a component sits on; `token` serves the
  // message alone. A null target reads as null, and any other must be a GameObject or a Component.
  json Attribute(Object* target, const std::string& attr, const std::string& token) {
    if (!target) return nullptr;
    GameObject* o = dynamic_cast<GameObject*>(target);
    Component* asComponent = dynamic_cast<Component*>(target);
    if (!o) o = &asComponent->gameObject();
    if (attr == "active") return o->activeSelf();
    if (attr == "tag") return o->tag;
    if (attr == "name") return o->name();
    if (attr == "position") return json::array({FloatValue(o->position().x), FloatValue(o->position().y)});
    if (attr == "text") {
      // The input field comes first: the search through the children could otherwise return the
      // text of a label inside it. A Text is read as it is shown in the current language.
      if (auto* f = o->GetComponent<InputField>()) return f->text();
      if (auto* t = o->GetComponentInChildren<Text>()) return t->Shown(engine_.texts());
    } else if (attr == "interactable") {
      if (auto* b = o->GetComponent<Button>()) return b->interactable;
      if (auto* f = o->GetComponent<InputField>()) return f->interactable;
    } else if (attr == "color") {
      // The first of these components found on the object answers, so their order decides for an
      // object that has several.
      if (auto* i = o->GetComponent<Image>()) return i->color.ToHex();
      if (auto* s = o->GetComponent<SpriteRenderer>()) return s->color.ToHex();
      if (auto* t = o->GetComponent<Text>()) return t->color.ToHex();
    } else if (attr == "fill") {
      if (auto* i = o->GetComponent<Image>()) return FloatValue(i->fillAmount());
    } else if (attr == "sprite") {
      if (auto* i = o->GetComponent<Image>()) return i->sprite.name;
      if (auto* s = o->GetComponent<SpriteRenderer>()) return s->sprite.name;
    } else if (attr == "state") {
      if (auto* a = o->GetComponent<Animator>()) return a->currentState();
    }
    // Reached by an unknown attribute and by a known one whose component the object lacks.
    Malformed(token + ": " + o->name() + " has nothing to read as ." + attr);
  }

  // Reads a target: a bare one as its object's path, one with a field as the field's value, and
  // one with an attribute after the field as that attribute of the object referred to.
  json Read(const std::string& token) {
    Target t = Resolve(token);
    if (t.field.empty())
      return t.attr.empty() ? FieldGetter::PathOf(t.object) : Attribute(t.object, t.attr, token);
    FieldGetter g(t.field);
    t.component->VisitFields(g);
    // `@Type#N.position` and the like: an attribute of the component's own object (a field of that
    // name comes first).
    if (!g.found && t.attr.empty() && IsAttr(t.field)) return Attribute(t.object, t.field, token);
    if (!g.found) Malformed(t.component->type().name + " has no field \"" + t.field + "\"");
    if (t.attr.empty()) return g.value;
    if (!g.reference && g.value.is_null()) return nullptr;  // a null reference reads null
    if (!g.reference) Malformed(token + ": " + t.field + " is not a reference");
    return Attribute(g.reference, t.attr, token);
  }

  // The value behind `get` and both sides of `expect`. Fixed words are tried first; they cannot
  // hide a target, as targets start with @, / or ~.
  json Evaluate(const std::string& expr) {
    const std::vector<std::string> w = Words(expr);
    if (w.empty()) Malformed("nothing to get");
    if (w[0] == "store") {
      if (w.size() != 2) Malformed("store takes one key");
      const auto v = engine_.store().Find(w[1]);
      // A key that is not in the store reads as null, which tells it from a stored 0 or an empty
      // text.
      if (!v) return nullptr;
      if (auto* i = std::get_if<int32_t>(&*v)) return *i;
      return std::get<std::string>(*v);
    }
    if (w[0] == "scene") return RequireScene().name();
    if (w[0] == "lang") return engine_.texts().language();
    if (w[0] == "timescale") return FloatValue(engine_.time().timeScale());
    if (w[0] == "sounds") return engine_.audio().TakePlayed();
    if (w[0] == "music") {
      const std::string& clip = engine_.audio().music();
      return {{"clip", clip.empty() ? json(nullptr) : json(clip)}, {"paused", engine_.audio().paused()}};
    }
    if (w[0] == "log") return engine_.log().TakeLines();
    if (w[0] == "notice") {
      const auto shown = engine_.notices().current();
      return shown ? json(shown->text) : json(nullptr);
    }
    if (w[0] == "clipboard") return engine_.clipboard().GetText();
    if (w[0] == "count") {
      if (w.size() != 2) Malformed("count takes a tag or @Type");
      Scene& scene = RequireScene();
      if (!w[1].starts_with('@')) return scene.CountWithTag(w[1]);
      const std::string type = w[1].substr(1);
      if (!engine_.components().Find(type)) Malformed("unknown component type \"" + type + "\"");
      // Counts components, not objects, and leaves out those on inactive objects. Resolve does
      // number those, so @Type#N can reach a component this count omits.
      size_t n = 0;
      for (const auto& o : scene.objects())
        if (!o->isTemplate() && !o->destroyed() && o->activeInHierarchy())
          for (const auto& c : o->components()) n += c->type().name == type;
      return n;
    }
    if (w.size() != 1) Malformed("cannot read \"" + expr + "\"");
    return Read(w[0]);
  }

  // ---- Commands on targets -------------------------------------------------------------------

  static Vec2 CentreOf(const GameObject& o) {
    // The point a simulated pointer touches. An object without a RectTransform gets the middle of
    // a 1280 by 720 screen.
    const RectTransform* rt = o.GetComponent<RectTransform>();
    return rt ? rt->rect().center() : Vec2{640.f, 360.f};
  }

  // Taps a button by calling its components directly, with no search for what lies under the
  // pointer, so another object in front does not block it.
  void Click(const std::string& token) {
    GameObject& o = ObjectOf(token);
    Button* b = o.GetComponent<Button>();
    if (!b) Malformed(token + " is not a button");
    const char* refusal = !o.activeInHierarchy() ? "inactive"
                          : !b->interactable     ? "not interactable"
                                                 : nullptr;
    // A refused tap is an answer in the output, not an error: the script goes on, and whoever
    // reads the output can check for it.
    if (refusal) {
      out_ << Dump(json{{"click", token}, {"refused", refusal}}) << "\n";
      if (o.activeInHierarchy()) b->Click();  // a tap on it still answers, as the button's refusal
      return;
    }
    const Vec2 c = CentreOf(o);
    // The event holds the pointer's position, its movement (none here) and the point where the
    // touch began.
    const PointerEvent ev{c, {}, c};
    o.ForEachComponent([&](Component& comp) {
      if (comp.enabled) comp.OnPointerDown(ev);
    });
    o.ForEachComponent([&](Component& comp) {
      if (comp.enabled) comp.OnPointerUp(ev);
    });
    // The click comes after the press and the release have reached the enabled components, as at
    // the end of a real tap.
    b->Click();
  }

  // Sends one half of a touch, so that frames can run while the object is held. It needs no button
  // and does not click one. An object that went inactive after its press refuses the release as
  // well.
  void Press(const std::string& token, bool down) {
    GameObject& o = ObjectOf(token);
    if (!o.activeInHierarchy()) {
      out_ << Dump(json{{down ? "press" : "release", token}, {"refused", "inactive"}}) << "\n";
      return;
    }
    const Vec2 c = CentreOf(o);
    const PointerEvent ev{c, {}, c};
    o.ForEachComponent([&](Component& comp) {
      if (!comp.enabled) return;
      if (down)
        comp.OnPointerDown(ev);
      else
        comp.OnPointerUp(ev);
    });
  }

  void Drag(const std::string& token, Vec2 delta) {
    GameObject& o = ObjectOf(token);
    if (!o.activeInHierarchy()) {
      out_ << Dump(json{{"drag", token}, {"refused", "inactive"}}) << "\n";
      return;
    }
    const Vec2 c = CentreOf(o);
    // The movement's y points the other way from the position's: a drag by 0 100 from the centre
    // (640, 360) ends at (640, 260), while the event's delta stays (0, 100).
    const PointerEvent begin{c + Vec2{delta.x, -delta.y}, delta, c};
    o.ForEachComponent([&](Component& comp) {
      if (comp.enabled) comp.OnBeginDrag(begin);
    });
    // The begin and the end get the same event, with no frame and no step in between: components
    // see a drag that has covered its whole way at once.
    o.ForEachComponent([&](Component& comp) {
      if (comp.enabled) comp.OnEndDrag(begin);
    });
  }

  // Runs an operation the component's type offers by name. A missing and a surplus argument are
  // both refused, so a script cannot pass a number that would be ignored.
  void Call(const std::string& token, std::optional<int32_t> arg) {
    Target t = Resolve(token);
    if (!t.component || t.field.empty() || !t.attr.empty()) Malformed("call takes @Type.Operation");
    const Operation* op = t.component->type().FindOperation(t.field);
    if (!op) Malformed(t.component->type().name + " has no operation \"" + t.field + "\"");
    if (op->takesInt && !arg) Malformed(t.field + " needs a whole-number argument");
    if (!op->takesInt && arg) Malformed(t.field + " takes no argument");
    // An operation without an argument is handed 0, as its signature has the number either way.
    const OpResult result = op->call(*t.component, arg.value_or(0));
    json value;
    // An operation that returns one of these kinds prints a line; for one that returns nothing the
    // function ends before the output.
    if (auto* i = std::get_if<int32_t>(&result))
      value = *i;
    else if (auto* f = std::get_if<float>(&result))
      value = FloatValue(*f);
    else if (auto* b = std::get_if<bool>(&result))
      value = *b;
    else if (auto* s = std::get_if<std::string>(&result))
      value = *s;
    else
      return;
    out_ << Dump(json{{"call", token}, {"value", value}}) << "\n";
  }

  void SetField(const std::string& token, const json& value) {
    Target t = Resolve(token);
    if (!t.component || t.field.empty() || !t.attr.empty())
      Malformed("set takes @Type.field VALUE or store KEY VALUE");
    // The setter is shown the component's fields and reports back whether the name was among them
    // and why the value did not fit.
    FieldSetter s(t.field, value);
    t.component->VisitFields(s);
    if (!s.found) Malformed(t.component->type().name + " has no field \"" + t.field + "\"");
    if (!s.problem.empty()) Malformed(t.field + " " + s.problem);
  }

  void SetStore(const std::string& key, const json& value) {
    // Checked before the conversion: 2147483648 is refused rather than wrapped to a negative
    // number, and 1.5 rather than cut to 1.
    if (value.is_number_integer() && value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX)
      engine_.store().SetInt(key, value.get<int32_t>());
    else if (value.is_string())
      engine_.store().SetString(key, value.get<std::string>());
    else
      Malformed("the store holds 32-bit whole numbers and \"texts\"");
  }

  // Equality for == and !=. The slack grows with the numbers: at 100 it is 0.0001, so 100.00005
  // equals 100 and 100.001 does not. Other values, and numbers inside an array such as a position,
  // are compared exactly.
  static bool Same(const json& a, const json& b) {
    if (a.is_number() && b.is_number()) {
      const double x = a.get<double>(), y = b.get<double>();
      return std::abs(x - y) <= 1e-6 * std::max({1.0, std::abs(x), std::abs(y)});
    }
    return a == b;
  }

  void Expect(const std::string& line, const std::vector<std::string>& w) {
    static const char* kOps[] = {"==", "!=", "<=", ">=", "<", ">"};
    size_t at = 0;
    std::string op;
    // The first word that is an operator splits the line. In `expect count @Type >= 2` it is w[3]:
    // the words before it form the expression "count @Type", and the rest of the line is the
    // value.
    for (size_t i = 1; i < w.size() && op.empty(); ++i)
      for (const char* k : kOps)
        if (w[i] == k) {
          at = i;
          op = k;
          break;
        }
    if (op.empty() || at == 1) Malformed("expect takes EXPR OP VALUE, with OP one of == != < <= > >=");
    std::string expr;
    for (size_t i = 1; i < at; ++i) expr += (i > 1 ? " " : "") + w[i];
    const json actual = Evaluate(expr);
    // The value is a literal, or another target to compare with (`@Type.field`, `/Path.attr`).
    const std::string value = RestAfter(line, at + 1);
    const json wanted = value.starts_with('@') || value.starts_with('/') ? Evaluate(value) : ParseLiteral(value);
    bool ok;
    if (op == "==")
      ok = Same(actual, wanted);
    else if (op == "!=")
      ok = !Same(actual, wanted);
    else {
      // Order is defined between numbers alone: with null or a text on either side the expectation
      // fails, and the message shows both values. These comparisons have no slack, unlike ==.
      if (!actual.is_number() || !wanted.is_number())
        ok = false;
      else {
        const double x = actual.get<double>(), y = wanted.get<double>();
        ok = op == "<" ? x < y : op == "<=" ? x <= y : op == ">" ? x > y : x >= y;
      }
    }
    // Code 1 marks an expectation that did not hold; a script file that cannot be read gives 2 in
    // RunDriverScript.
    if (!ok)
      throw DriverError{1, "expected " + expr + " " + op + " " + Dump(wanted) + ", got " + Dump(actual)};
  }

  Game& game_;
  Engine& engine_;
  std::ostream& out_;
  std::ostream& err_;
  double realCarryUs_ = 0.0;  // microseconds of frames not yet on the UTC clock
  // Null until the first screenshot, then made for one output size.
  std::unique_ptr<Screenshooter> shooter_;
};

// One Driver serves all the lines of this object, so the clock's fraction and the screenshooter
// carry on from line to line.
LineDriver::LineDriver(Game& game, std::ostream& out, std::ostream& err)
    : driver_(std::make_unique<Driver>(game, out, err)) {}
// Defined here, where Driver is a complete type: the unique_ptr needs that to delete it.
LineDriver::~LineDriver() = default;
// The caller supplies the number for messages. The output is flushed here only when a line fails,
// so a caller waiting for an answer must flush the stream itself.
int LineDriver::RunLine(const std::string& line, const std::string& name, int number) {
  return driver_->Line(line, name, number);
}

// Each call gets a fresh Driver, with no fraction of a microsecond and no screenshooter left from
// an earlier text.
int RunDriverText(Game& game, const std::string& text, const std::string& name, std::ostream& out,
                  std::ostream& err) {
  return Driver(game, out, err).Run(text, name);
}

int RunDriverScript(Game& game, const std::filesystem::path& script, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  // With the error code this call does not throw: a missing path simply gives false and the
  // message below.
  if (!std::filesystem::is_regular_file(script, ec)) {  // a folder cannot be read, a FIFO waits for ever
    err << script.string() << ": the script is not a regular file\n";
    return 2;
  }
  std::ifstream in(script, std::ios::binary);
  if (!in) {
    err << script.string() << ": the script cannot be read\n";
    return 2;
  }
  std::ostringstream ss;
  // An empty file leaves an empty text, which runs no line and returns 0.
  ss << in.rdbuf();
  // Messages carry the script's file name without its folder.
  return RunDriverText(game, ss.str(), script.filename().string(), out, err);
}

}  // namespace meme
