#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "suite/tsql/value.h"

namespace tsql {

struct Token {
  // From Text on a token is a slot: its value is no part of the statement's shape.
  enum class Kind { End, Word, QuotedName, Variable, Symbol, Text, Number, Null, Parameter };

  bool IsSlot() const { return kind >= Kind::Text; }

  Kind kind = Kind::End;
  std::string_view text;
};

class Lexer {
 public:
  explicit Lexer(std::string_view sql) : at_(sql.data()), end_(at_ + sql.size()) {}

  Token Next();
  // Goes on at `at`, after a token like `previous`, as if it had read there.
  void Resume(const char* at, const Token& previous);

 private:
  char Peek(int ahead) const { return end_ - at_ > ahead ? at_[ahead] : '\0'; }
  void SkipBlanksAndComments();
  void SkipBlockComment();
  void SkipQuoted(char closing);
  void SkipWord();
  void SkipNumber();
  Token::Kind Scan();

  const char* at_;
  const char* end_;
  bool after_list_sign_ = false;  // "(", "," or "=", after which NULL is a value and not syntax
};

// Where a slot lies in a text.
struct SlotPlace {
  std::uint32_t offset;
  std::uint32_t size;
};
// The values of the slots of a text and where they lie, found in one pass over its bytes by the lexer's
// rules; false, putting nothing, when the text names a parameter.
bool FindSlots(std::string_view sql, std::vector<TypedValue>& values, std::vector<SlotPlace>& places);

// The value of a slot other than a parameter.
TypedValue LiteralOf(const Token& token);
// A name or a text without its quotes.
std::string Unquoted(std::string_view text);

struct Batch;
struct Frame;

// A batch taken apart into what its plans depend on and what they do not.
struct Shape {
  std::shared_ptr<const std::string> text;  // with "?" for each slot
  std::vector<TypedValue> values;
  // Where the cache of shapes keeps the batch last read from this text, or null; valid until the cache is
  // next asked for a shape.
  std::shared_ptr<const Batch>* batch = nullptr;
  // The frame of an earlier run of this text, whose memory `values` took, for this run to use; and where
  // the cache keeps one, which ShapeCache::KeepFrame asks for.
  std::shared_ptr<Frame> frame;
  std::shared_ptr<Frame>* kept_frame = nullptr;
  std::uint64_t generation = 0;
};
Shape ShapeOf(std::string_view sql, const DbParameters& parameters);
// Whether the client's text is longer than `bytes` in UTF-8, for which `text` is asked only when its length
// in characters cannot tell.
bool LongerThan(const QString& sql, std::size_t bytes, const std::function<const std::string&()>& text);

// The shapes of the batches that came lately, so that a batch that comes again is not read again: only its
// parameters are looked up anew.
class ShapeCache {
 public:
  // Gives the client's batch in UTF-8, converted when first asked for.
  using Text = std::function<const std::string&()>;
  // A batch that came before as it is now is found by the client's own text, which is then neither
  // converted nor read whole to be hashed.
  Shape ShapeOf(const QString& sql, const DbParameters& parameters, const Text& text);

  // What the text of a batch says, whatever its parameters.
  struct Known {
    struct Slot {
      TypedValue literal;
      QString parameter;  // the name of a parameter, without its colon; empty for a literal
    };
    std::shared_ptr<const std::string> text;
    std::vector<Slot> parts;
    std::shared_ptr<const Batch> batch;
  };
  static Known Read(std::string_view sql);
  // Puts the values of the slots into `shape.values`, in the memory of those that it holds.
  static void Fill(Known& known, const DbParameters& parameters, Shape& shape);

  // Whether the place where `shape` would give its frame back is still there.
  bool Holds(const Shape& shape) const { return shape.kept_frame && shape.generation == generation_; }

 private:
  Shape Unparameterised(const QString& sql, const Text& text);
  // The shape of a text with its values inline, as tsql::ShapeOf gives it.
  Shape ShapeOfLiteral(const std::string& sql);
  // The same, nullopt when the text names a parameter after all.
  std::optional<Shape> LiteralShapeOf(std::string_view sql);

  // By a fingerprint of the client's text: another text of the same fingerprint takes the place.
  struct Entry {
    QString sql;
    Known known;
    // The frame of the last run, whose memory the next takes: a statement that comes again and again, as
    // a procedure's call with its arguments bound, mostly allocates nothing for its values.
    std::shared_ptr<Frame> frame;
  };
  // Takes the kept frame and its values for `shape`.
  void TakeFrame(std::shared_ptr<Frame>& kept, Shape& shape) const;
  std::unordered_map<std::uint64_t, Entry> known_;
  std::size_t bytes_ = 0;  // of the texts kept
  struct Repeated {
    QString text;
    std::shared_ptr<const std::string> shape;  // null until the text comes again
    std::vector<TypedValue> values;
    std::shared_ptr<const Batch> batch;
    std::shared_ptr<Frame> frame;
  };
  std::unordered_map<std::uint64_t, Repeated> repeated_;
  std::size_t repeated_bytes_ = 0;
  // The last text with its values inline that was shaped, and where its slots are in it and in its shape.
  struct LastLiteral {
    struct Place {
      std::uint32_t offset = 0;
      std::uint32_t shaped = 0;
      bool listed = false;
    };
    std::string text;
    std::vector<Place> places;
    std::shared_ptr<const std::string> shape;
    std::vector<TypedValue> values;
  };
  LastLiteral last_literal_;
  // Counts the times that the entries were let go, after which no place that a shape names is left.
  std::uint64_t generation_ = 0;
};

}  // namespace tsql
