/*
 * Holds pictures by name as recipes read from JSON or a compiled byte form, and turns them into
 * pixels on request. JSON goes through ReadPicture and ReadShape, where FieldReader checks the
 * fields and throws ArtError at the first complaint; Parse catches it and returns its text.
 * Compile runs the same parser and stores the result with Writer; AddCompiled reads it back with
 * Reader, so those two must change together. Both ways of adding fill a separate set of recipes
 * and merge it only on success. A name without a recipe goes to the generator with the longest
 * matching prefix.
 */
#include "render/picture_library.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "core/byte_stream.h"

namespace meme {

namespace {

using nlohmann::json;

// Thrown inside the parser only; AddDocument turns it into its error text.
struct ArtError {
  std::string message;
};

// Coordinates may reach a little past the picture (shapes cut by the edge), never absurdly far.
constexpr float kMaxCoordinate = 4.f * PictureLibrary::kMaxPictureSide;
constexpr float kMaxOutline = 64.f;

std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');  // built up piecewise: GCC 12 at -O3 misreads "\"" + text + "\""
  quoted.append(text).push_back('"');
  return quoted;
}

// Reads the fields of one JSON object; every complaint starts with where the object is.
class FieldReader {
 public:
  FieldReader(const json& object, std::string where) : object_(object), where_(std::move(where)) {}

  // A full message reads: art: picture "hero", shape 2 (circle), field "radius": missing. Being
  // noreturn, it lets the readers below use a value right after the check that guards it.
  [[noreturn]] void Fail(std::string_view field, std::string_view problem) const {
    throw ArtError{where_ + ", field " + Quoted(field) + ": " + std::string(problem)};
  }

  using Names = std::initializer_list<std::string_view>;

  // Any field named in neither list is an error: a typo must not pass for a default.
  void AllowOnly(Names own, Names common = {}) const {
    for (const auto& item : object_.items()) {
      const std::string& key = item.key();
      const auto in = [&](Names list) { return std::find(list.begin(), list.end(), key) != list.end(); };
      if (!in(own) && !in(common)) Fail(key, "unknown field");
    }
  }

  bool Present(std::string_view field) const { return object_.contains(field); }

  // The reference points into the JSON document, not into this reader, so it stays good when the
  // reader is a temporary, as in ReadShape and Parse.
  const json& Required(std::string_view field) const {
    const auto it = object_.find(field);
    if (it == object_.end()) Fail(field, "missing");
    return *it;
  }

  float Number(std::string_view field, float min, float max) const {
    return ToNumber(Required(field), field, "", min, max);
  }

  Vec2 Point(std::string_view field) const { return ToPoint(Required(field), field, ""); }

  std::vector<Vec2> Points(std::string_view field, size_t minCount) const {
    const json& value = Required(field);
    // Having enough points is checked here, so a polygon has its 3 corners and a line its 2 ends
    // before anything is drawn.
    if (!value.is_array() || value.size() < minCount) {
      Fail(field, "expected an array of at least " + std::to_string(minCount) + " [x, y] points");
    }
    std::vector<Vec2> points;
    for (size_t i = 0; i < value.size(); ++i) points.push_back(ToPoint(value[i], field, PointLabel(i)));
    return points;
  }

  RoundedRectShape Rect(std::string_view field) const {
    const json& value = Required(field);
    if (!value.is_array() || value.size() != 4) Fail(field, "expected [x, y, w, h]");
    RoundedRectShape rect;
    rect.x = ToNumber(value[0], field, "x: ", -kMaxCoordinate, kMaxCoordinate);
    rect.y = ToNumber(value[1], field, "y: ", -kMaxCoordinate, kMaxCoordinate);
    rect.w = ToNumber(value[2], field, "w: ", 0.f, kMaxCoordinate);
    rect.h = ToNumber(value[3], field, "h: ", 0.f, kMaxCoordinate);
    // The range above lets 0 through, and a tiny positive number can become 0 as a float, so the
    // sizes are tested again after the conversion.
    if (!(rect.w > 0.f && rect.h > 0.f)) Fail(field, "width and height must be above 0");
    return rect;
  }

  Color Colour(std::string_view field) const {
    const json& value = Required(field);
    // A value that is not a string takes the same way out as a string that is no colour, so both
    // get one message.
    const auto colour = value.is_string() ? Color::FromHex(value.get<std::string>()) : std::nullopt;
    if (!colour) Fail(field, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return *colour;
  }

  bool Flag(std::string_view field) const {
    const json& value = Required(field);
    if (!value.is_boolean()) Fail(field, "expected true or false");
    return value.get<bool>();
  }

  // Only integers count: 64.0 is refused. An unsigned value too large for int64_t turns negative
  // in the conversion and fails the lower bound, as long as `min` is not negative.
  int Whole(const json& value, std::string_view field, std::string_view label, int min, int max) const {
    if (!value.is_number_integer() || value.get<int64_t>() < min || value.get<int64_t>() > max) {
      Fail(field, std::string(label) + "expected a whole number from " + std::to_string(min) + " to " +
                      std::to_string(max));
    }
    return static_cast<int>(value.get<int64_t>());
  }

 private:
  // Points are counted from 0, as the shapes are in ReadPicture.
  static std::string PointLabel(size_t i) { return "point " + std::to_string(i) + ": "; }

  float ToNumber(const json& value, std::string_view field, std::string_view label, float min,
                 float max) const {
    const double v = value.is_number() ? value.get<double>() : std::nan("");  // NaN fails every range
    // Written as a negated "inside the range" so that NaN is refused too. The test runs on the
    // double: 1e300 is turned away before the cast to float, which could not hold it.
    if (!(v >= min && v <= max)) {
      Fail(field, std::string(label) + "expected a number from " + Trim(min) + " to " + Trim(max));
    }
    return static_cast<float>(v);
  }

  Vec2 ToPoint(const json& value, std::string_view field, std::string_view label) const {
    if (!value.is_array() || value.size() != 2) Fail(field, std::string(label) + "expected [x, y]");
    return {ToNumber(value[0], field, label, -kMaxCoordinate, kMaxCoordinate),
            ToNumber(value[1], field, label, -kMaxCoordinate, kMaxCoordinate)};
  }

  // For messages: 64 comes from to_string as "64.000000", loses its zeros to become "64." and then
  // the dot. 0 ends as "0", since the search stops at the dot and leaves the digit before it.
  static std::string Trim(float v) {
    std::string text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
  }

  // Not a copy: the JSON object must outlive the reader.
  const json& object_;
  std::string where_;
};

float Positive(const FieldReader& r, std::string_view field, float max = kMaxCoordinate) {
  // Tested after the conversion to float, so 1e-60, which is above 0 as a double but 0 as a float,
  // is refused as well.
  const float v = r.Number(field, 0.f, max);
  if (!(v > 0.f)) r.Fail(field, "must be above 0");
  return v;
}

// The geometry of each shape kind: its own fields and how to read them.
struct ShapeKind {
  // What "shape" must say in the document to pick this row.
  std::string_view name;
  // The fields of this kind alone; ReadShape adds those shared by all the rows. The names live as
  // long as the table because ShapeKind is a plain aggregate: with a constructor taking the list,
  // they would be gone once the table was built.
  std::initializer_list<std::string_view> fields;
  // Called after the field names have been checked; it throws through the reader when a value is
  // missing or out of range.
  Shape (*read)(const FieldReader&);
};

// "rect" and "roundrect" both make a RoundedRectShape, the first with its radius left at 0, so the
// compiled form does not tell them apart. A row that yields a new Shape alternative also needs a
// Put in Writer and a case in Reader::ShapeOfKind.
const ShapeKind kShapeKinds[] = {
    {"circle",
     {"center", "radius"},
     [](const FieldReader& r) -> Shape {
       return CircleShape{r.Point("center"), Positive(r, "radius")};
     }},
    {"ellipse",
     {"center", "radii"},
     [](const FieldReader& r) -> Shape {
       const Vec2 radii = r.Point("radii");
       // Radii are read as a point, whose range admits negative numbers and 0.
       if (!(radii.x > 0.f && radii.y > 0.f)) r.Fail("radii", "both radii must be above 0");
       return EllipseShape{r.Point("center"), radii};
     }},
    {"rect", {"rect"}, [](const FieldReader& r) -> Shape { return r.Rect("rect"); }},
    {"roundrect",
     {"rect", "radius"},
     [](const FieldReader& r) -> Shape {
       RoundedRectShape rect = r.Rect("rect");
       rect.radius = r.Number("radius", 0.f, kMaxCoordinate);
       return rect;
     }},
    {"polygon",
     {"points"},
     [](const FieldReader& r) -> Shape { return PolygonShape{r.Points("points", 3)}; }},
    {"line",
     {"points", "width"},
     [](const FieldReader& r) -> Shape {
       return PolylineShape{r.Points("points", 2), Positive(r, "width")};
     }},
};

// How a shape is dressed, common to every kind but gradient.
DressedShape ReadDress(const FieldReader& r, Shape shape) {
  DressedShape d;
  d.shape = std::move(shape);
  if (r.Present("fill")) d.fill = r.Colour("fill");
  if (r.Present("stroke") != r.Present("strokeWidth")) {
    // The complaint names the field that is absent: a "stroke" alone is reported at "strokeWidth",
    // and the other way round.
    r.Fail(r.Present("stroke") ? "strokeWidth" : "stroke", "\"stroke\" and \"strokeWidth\" go together");
  }
  if (r.Present("stroke")) {
    d.stroke = r.Colour("stroke");
    d.strokeWidth = Positive(r, "strokeWidth");
  }
  if (r.Present("outline")) d.outline = Positive(r, "outline", kMaxOutline);
  if (r.Present("shadow")) d.shadow = r.Flag("shadow");
  // Draw takes the fill's colour without asking whenever there is an outline or a shadow, so such
  // a shape must not get past here without one. Reader::Dressed keeps the same rule for compiled
  // data.
  if (!d.fill && (d.outline > 0.f || d.shadow)) {
    r.Fail("fill", "missing (an outline or shadow needs a fill)");
  }
  if (!d.fill && !d.stroke) r.Fail("fill", "missing (a shape needs a fill or a stroke)");
  return d;
}

void Draw(PictureCanvas& canvas, const DressedShape& d) {
  if (d.outline > 0.f || d.shadow) {
    StickerStyle style;
    // Set even when it is 0: StickerStyle starts with an outline of 4, which a shape with only a
    // shadow would otherwise get.
    style.outline = d.outline;
    style.shadow = d.shadow;
    canvas.Sticker(d.shape, *d.fill, style);
  } else if (d.fill) {
    canvas.Fill(d.shape, *d.fill);
  }
  // Drawn last, because the band lies inside the edge and the fill would cover it.
  if (d.stroke) canvas.Stroke(d.shape, d.strokeWidth, *d.stroke);
}

void Draw(PictureCanvas& canvas, const GradientStep& g) { canvas.VerticalGradient(g.area, g.top, g.bottom); }

GradientStep ReadGradient(const FieldReader& r, int width, int height) {
  r.AllowOnly({"shape", "top", "bottom", "rect", "radius"});
  // Without a "rect" the gradient spans the whole picture, which is why the picture's size is
  // handed down to here.
  GradientStep g{{0.f, 0.f, static_cast<float>(width), static_cast<float>(height), 0.f},
                 r.Colour("top"),
                 r.Colour("bottom")};
  if (r.Present("rect")) g.area = r.Rect("rect");
  // Read after "rect", which replaces the whole area and would put the radius back to 0.
  if (r.Present("radius")) g.area.radius = r.Number("radius", 0.f, kMaxCoordinate);
  return g;
}

std::string KindList() {
  // The gradient has no row in the table, so it is named by hand.
  std::string list = "gradient";
  for (const ShapeKind& kind : kShapeKinds) list += ", " + std::string(kind.name);
  return list;
}

ArtStep ReadShape(const json& value, const std::string& where, int width, int height) {
  if (!value.is_object()) throw ArtError{where + ": expected an object"};
  // The kind is not known yet, so this first reader complains without it; the second one below
  // adds it to the place.
  const json& kindValue = FieldReader(value, where).Required("shape");
  const std::string kindName = kindValue.is_string() ? kindValue.get<std::string>() : "";
  const FieldReader r(value, where + " (" + (kindName.empty() ? "?" : kindName) + ")");
  // Handled before the table is searched: a gradient takes none of the fill, stroke, outline or
  // shadow fields and becomes another type of step.
  if (kindName == "gradient") return ReadGradient(r, width, height);
  const auto kind = std::find_if(std::begin(kShapeKinds), std::end(kShapeKinds),
                                 [&](const ShapeKind& k) { return k.name == kindName; });
  if (kind == std::end(kShapeKinds)) {
    r.Fail("shape", "expected one of " + KindList() + ", got " + kindValue.dump());
  }
  // Checked before any value is read, so a misspelt "raduis" is reported as unknown rather than
  // "radius" as missing.
  r.AllowOnly(kind->fields, {"shape", "fill", "stroke", "strokeWidth", "outline", "shadow"});
  return ReadDress(r, kind->read(r));
}

struct ParsedPicture {
  int width = 0, height = 0;
  Color background = Color::Clear();
  std::vector<ArtStep> steps;
};

ParsedPicture ReadPicture(const json& value, const std::string& where) {
  if (!value.is_object()) throw ArtError{where + ": expected an object"};
  const FieldReader r(value, where);
  r.AllowOnly({"size", "background", "shapes"});
  const json& size = r.Required("size");
  if (!size.is_array() || size.size() != 2) r.Fail("size", "expected [width, height]");
  ParsedPicture picture;
  // The size is read before the shapes, since a gradient without a "rect" takes it as its area.
  picture.width = r.Whole(size[0], "size", "width: ", 1, PictureLibrary::kMaxPictureSide);
  picture.height = r.Whole(size[1], "size", "height: ", 1, PictureLibrary::kMaxPictureSide);
  if (r.Present("background")) picture.background = r.Colour("background");
  const json& shapes = r.Required("shapes");
  if (!shapes.is_array()) r.Fail("shapes", "expected an array");
  for (size_t i = 0; i < shapes.size(); ++i) {
    const std::string shapeWhere = where + ", shape " + std::to_string(i);
    picture.steps.push_back(ReadShape(shapes[i], shapeWhere, picture.width, picture.height));
  }
  return picture;
}

// ---- The compiled form: each picture's size, background and steps.

class Writer : public ByteWriter {
 public:
  using ByteWriter::Put;
  // The count goes first, so that Reader::Points knows how many to read.
  void Put(const std::vector<Vec2>& points) {
    PutCount(points.size());
    for (const Vec2& p : points) Put(p);
  }
  void Put(const CircleShape& c) { Put(std::array{c.center.x, c.center.y, c.radius}); }
  void Put(const EllipseShape& e) { Put(std::array{e.center.x, e.center.y, e.radii.x, e.radii.y}); }
  void Put(const RoundedRectShape& r) { Put(std::array{r.x, r.y, r.w, r.h, r.radius}); }
  void Put(const PolygonShape& p) { Put(p.points); }
  void Put(const PolylineShape& l) {
    Put(l.points);
    Put(l.width);
  }
  void Put(const DressedShape& d) {
    // The position of the alternative in Shape is what gets stored. Reordering Shape changes the
    // meaning of data already compiled and must be matched in Reader::ShapeOfKind.
    Put(static_cast<uint8_t>(d.shape.index()));
    std::visit([this](const auto& shape) { Put(shape); }, d.shape);
    // Bit 0 is the fill, bit 1 the stroke, bit 2 the shadow: a filled shape with a shadow and no
    // stroke gives 1 + 0 + 4 = 5. The colours that follow are present only where their bit is set,
    // while the outline is written even when it is 0.
    Put(static_cast<uint8_t>(d.fill.has_value() | d.stroke.has_value() << 1 | d.shadow << 2));
    if (d.fill) Put(*d.fill);
    if (d.stroke) {
      Put(*d.stroke);
      Put(d.strokeWidth);
    }
    Put(d.outline);
  }
  void Put(const GradientStep& g) {
    Put(g.area);
    Put(g.top);
    Put(g.bottom);
  }
  void Put(const ArtStep& step) {
    // 0 is a dressed shape and 1 a gradient, as Reader::Step takes them.
    Put(static_cast<uint8_t>(step.index()));
    std::visit([this](const auto& s) { Put(s); }, step);
  }
};

// Reads what Writer wrote; a size or a step no document could hold fails it too.
class Reader : public ByteReader {
 public:
  using ByteReader::ByteReader;
  int Side() {
    const int side = Get<int32_t>();
    // A size out of range fails the check and yields 1, so the caller still gets a usable side.
    return Check(side >= 1 && side <= PictureLibrary::kMaxPictureSide) ? side : 1;
  }
  std::vector<Vec2> Points() {
    std::vector<Vec2> points(Count(sizeof(Vec2)));
    for (Vec2& p : points) p = Point();
    return points;
  }
  // Braces evaluate their items from left to right, so the numbers are taken in the order Writer
  // put them. A function call with parentheses would not promise that; the same holds for the
  // other braced reads in this class.
  RoundedRectShape Rect() { return {Number(), Number(), Number(), Number(), Number()}; }
  Shape ShapeOfKind(uint8_t kind) {
    switch (kind) {
      case 0:
        return CircleShape{Point(), Number()};
      case 1:
        return EllipseShape{Point(), Point()};
      case 2:
        return Rect();
      case 3:
        return PolygonShape{Points()};
      case 4:
        return PolylineShape{Points(), Number()};
      default:
        // The caller still needs a Shape, so an empty circle stands in once the check has failed.
        Check(false);
        return CircleShape{};
    }
  }
  DressedShape Dressed() {
    DressedShape d;
    d.shape = ShapeOfKind(Get<uint8_t>());
    const auto dress = Get<uint8_t>();
    if (dress & 1) d.fill = Colour();
    if (dress & 2) {
      d.stroke = Colour();
      d.strokeWidth = Number();
    }
    d.shadow = (dress & 4) != 0;
    d.outline = Number();
    // The outline and the shadow are drawn from the fill.
    Check(d.fill || (d.stroke && !(d.outline > 0.f) && !d.shadow));
    return d;
  }
  ArtStep Step() {
    switch (Get<uint8_t>()) {
      case 0:
        return Dressed();
      case 1:
        return GradientStep{Rect(), Colour(), Colour()};
      default:
        Check(false);
        return GradientStep{};
    }
  }
};

}  // namespace

bool PictureLibrary::AddDocument(std::string_view documentName, std::string_view jsonText,
                                 std::string& error) {
  // Parse may have filled this partly when it fails; it is then dropped and `recipes_` stays as it
  // was.
  Recipes added;
  if (!Parse(documentName, jsonText, added, error)) return false;
  // Merging leaves out names that already exist, but Parse has refused those, so none is lost
  // silently.
  recipes_.merge(added);
  return true;
}

std::optional<std::string> PictureLibrary::Compile(std::string_view documentName, std::string_view jsonText,
                                                   std::string& error) {
  Recipes recipes;
  // Parsed against an empty library: a clash with another document's names shows only when the
  // result is added by AddCompiled.
  if (!PictureLibrary{}.Parse(documentName, jsonText, recipes, error)) return std::nullopt;
  Writer out;
  out.PutCount(recipes.size());
  for (const auto& [name, recipe] : recipes) {
    out.Put(name);
    out.Put(static_cast<int32_t>(recipe.width)), out.Put(static_cast<int32_t>(recipe.height));
    out.Put(recipe.background);
    out.PutCount(recipe.steps.size());
    for (const ArtStep& step : recipe.steps) out.Put(step);
  }
  return out.Take();
}

bool PictureLibrary::AddCompiled(std::string_view documentName, std::string_view compiled,
                                 std::string& error) {
  const std::string doc(documentName);
  Reader in(compiled);
  Recipes added;
  // Stops at the first failed read instead of going through a count that damaged data may have
  // made up.
  for (size_t n = in.Count(1); n > 0 && !in.failed(); --n) {
    const std::string name(in.Text());
    Recipe& recipe = added[name];
    recipe.width = in.Side(), recipe.height = in.Side();
    recipe.background = in.Colour();
    recipe.steps.resize(in.Count(1));
    for (ArtStep& step : recipe.steps) step = in.Step();
    // Compared with earlier documents only; a name repeated within the same data has its later
    // record replace the former.
    if (recipes_.contains(name)) {
      error = doc + ": picture " + Quoted(name) + ": already defined by an earlier document";
      return false;
    }
  }
  if (!in.done()) {
    error = doc + ": its compiled pictures are damaged";
    return false;
  }
  recipes_.merge(added);
  return true;
}

bool PictureLibrary::Parse(std::string_view documentName, std::string_view jsonText, Recipes& added,
                           std::string& error) const {
  const std::string doc(documentName);
  try {
    const json root = json::parse(jsonText);
    if (!root.is_object()) throw ArtError{doc + ": expected an object with \"pictures\""};
    FieldReader(root, doc).AllowOnly({"pictures"});
    const json& pictures = FieldReader(root, doc).Required("pictures");
    if (!pictures.is_object()) throw ArtError{doc + ", field \"pictures\": expected an object"};
    for (const auto& [name, value] : pictures.items()) {
      const std::string where = doc + ": picture " + Quoted(name);
      // An empty key is legal JSON, so it has to be refused here.
      if (name.empty()) throw ArtError{where + ": a picture needs a name"};
      if (recipes_.contains(name)) throw ArtError{where + ": already defined by an earlier document"};
      ParsedPicture parsed = ReadPicture(value, where);
      added.emplace(name, Recipe{parsed.width, parsed.height, parsed.background, std::move(parsed.steps)});
    }
  } catch (const json::exception& e) {  // bad syntax, or a number too large to hold
    error = doc + ": not valid JSON: " + e.what();
    return false;
  } catch (const ArtError& e) {
    error = e.message;
    return false;
  }
  return true;
}

void PictureLibrary::AddGenerator(std::string prefix, Generator generator) {
  // The wrapper drops the size, so both sorts of generator can be called alike. The missing
  // natural size beside it is what marks the pictures as not scalable.
  auto fixed = [generator = std::move(generator)](std::string_view name, PictureSize) {
    return generator(name);
  };
  // Adding a generator for a prefix that already has one replaces it.
  generators_.insert_or_assign(std::move(prefix), GeneratorEntry{std::move(fixed), std::nullopt});
}

void PictureLibrary::AddSizedGenerator(std::string prefix, SizedGenerator generator, PictureSize natural) {
  generators_.insert_or_assign(std::move(prefix), GeneratorEntry{std::move(generator), natural});
}

const PictureLibrary::GeneratorEntry* PictureLibrary::FindGenerator(std::string_view name) const {
  const GeneratorEntry* best = nullptr;
  size_t bestLength = 0;
  for (const auto& [prefix, generator] : generators_) {
    // With the prefixes "icon/" and "icon/gun/", the name "icon/gun/1" goes to the second, in
    // whichever order they are visited. The null test lets an empty prefix match, as its length 0
    // is not above `bestLength`; it then serves names that no longer prefix fits.
    if (name.starts_with(prefix) && (best == nullptr || prefix.size() > bestLength)) {
      best = &generator;
      bestLength = prefix.size();
    }
  }
  return best;
}

std::optional<Picture> PictureLibrary::Make(std::string_view name, PictureSize size) {
  std::optional<Picture> made;
  // A recipe wins over a generator for the same name and ignores `size`: it is drawn at its own.
  // Its steps are painted in document order, later ones over earlier ones.
  if (const auto it = recipes_.find(name); it != recipes_.end()) {
    PictureCanvas canvas(it->second.width, it->second.height);
    canvas.Clear(it->second.background);
    for (const ArtStep& step : it->second.steps) std::visit([&](const auto& s) { Draw(canvas, s); }, step);
    made = canvas.Release();
  } else if (const GeneratorEntry* generator = FindGenerator(name)) {
    // One side at 0 or below discards both: 0 x 200 asked of a generator with a natural 64 x 64
    // gives 64 x 64, not a mix. A generator without a natural size ignores what it is passed.
    if (size.width <= 0 || size.height <= 0 || !generator->natural) size = generator->natural.value_or(size);
    size.width = std::clamp(size.width, 1, kMaxPictureSide);
    size.height = std::clamp(size.height, 1, kMaxPictureSide);
    made = generator->make(name, size);
  }
  // A generator may return nothing or a buffer that does not fit its size; neither goes further.
  // The product is taken in size_t so that large sides do not overflow an int.
  if (!made || made->width < 0 || made->height < 0 ||
      made->pixels.size() != static_cast<size_t>(made->width) * static_cast<size_t>(made->height)) {
    return std::nullopt;
  }
  return made;
}

const Picture* PictureLibrary::Get(std::string_view name) {
  // Only the picture at its default size is kept here; one made to a given size comes straight
  // from Make. A name that fails is not remembered and is tried again at the next call.
  if (const auto it = built_.find(name); it != built_.end()) return &it->second;
  std::optional<Picture> made = Make(name);
  if (!made) return nullptr;
  return &built_.emplace(std::string(name), std::move(*made)).first->second;
}

std::optional<PictureSize> PictureLibrary::Size(std::string_view name) {
  if (const auto it = recipes_.find(name); it != recipes_.end()) {
    return PictureSize{it->second.width, it->second.height};
  }
  const GeneratorEntry* generator = FindGenerator(name);
  if (!generator) return std::nullopt;
  if (generator->natural) return generator->natural;
  if (const auto it = sizes_.find(name); it != sizes_.end()) return it->second;
  // Such a generator does not tell its size in advance, so the picture is made once just to
  // measure it. The pixels are dropped and only the size is kept.
  const std::optional<Picture> made = Make(name);
  if (!made) return std::nullopt;
  const PictureSize size{made->width, made->height};
  sizes_.emplace(std::string(name), size);
  return size;
}

bool PictureLibrary::Scalable(std::string_view name) const {
  // A recipe hides any generator whose prefix fits the name, in the same order of precedence as
  // Make.
  if (recipes_.contains(name)) return false;
  const GeneratorEntry* generator = FindGenerator(name);
  return generator && generator->natural;
}

bool PictureLibrary::Has(std::string_view name) const {
  // For a generator this goes by the prefix alone: Make can still return nothing for a name that
  // passes here.
  return recipes_.contains(name) || FindGenerator(name) != nullptr;
}

std::vector<std::string> PictureLibrary::Names() const {
  std::vector<std::string> names;
  // Recipes only: a generator is known by its prefix, not by the names it can answer.
  for (const auto& [name, recipe] : recipes_) names.push_back(name);
  return names;
}

}  // namespace meme
