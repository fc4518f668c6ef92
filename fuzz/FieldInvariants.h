// What every field session checks of a field, on the fake port and on the Qt port alike.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "field/Pellix.h"
#include "field/TypedViews.h"
#include "platform/edit/EditMask.h"
#include <pellix/Clock.h>

namespace pellix {

// What a property write is to the views: nothing, a run of the value
// setter, or a write of the text.
enum class FieldChange { kNone, kValue, kText };

// A broken invariant aborts through FuzzFailure with the event's number.
class FieldInvariants {
 public:
  // `clock` is the one the fields were given, and must outlive this.
  explicit FieldInvariants(const Clock& clock) : clock_(clock) {}

  // No text holds more than a short string or invalid UTF-8, and a masked
  // text has its template's length and literals. Checked after every event.
  void CheckTexts(const TPellix& field);

  // The typed views are those ComputeViews gives for the field's value,
  // format, text and epoch. Checked after every change point.
  void CheckViewsFresh(const TPellix& field, std::size_t event) const;

  // A numeric field shows its value as rendered, or nothing for a zero it
  // blanks, once the value setter or an exit has run; while focused, as the
  // plain number edited.
  void CheckRendered(const TPellix& field, std::size_t event) const;

  // Checks what a property write of kind `change` promises, given the text
  // and views from before it.
  void CheckChange(const TPellix& field, FieldChange change, const std::string& textBefore,
                   const TypedViews& viewsBefore, std::size_t event) const;

  // A focus round trip with no edit between leaves the value bit for bit,
  // the typed views and the text as they were before the focus came, for a
  // field whose views and text were those of its value. BeforeEvent and
  // AfterEvent bracket every event for every field: `focusEvent` when the
  // event only moved the focus (an exit by any other is not checked),
  // `wrote` when it wrote a property of that field.
  void BeforeEvent(const TPellix& field);
  void AfterEvent(const TPellix& field, bool focusEvent, bool wrote, std::size_t event);
  void Forget(const TPellix& field) { tracks_.erase(&field); }

 private:
  const EditMask& MaskOf(const std::string& source);
  bool Settled(const TPellix& field) const;

  struct Snapshot {
    Extended value = 0;
    TypedViews views;
    std::string text;
  };
  struct Track {
    Snapshot before;  // as the event came
    bool wasFocused = false;
    bool settled = false;
    std::optional<Snapshot> entry;  // before the focus came, while nothing was written
    std::string entered;            // the text focus entry left
  };

  const Clock& clock_;
  std::map<std::string, EditMask> masks_;
  std::map<const TPellix*, Track> tracks_;
};

}  // namespace pellix
