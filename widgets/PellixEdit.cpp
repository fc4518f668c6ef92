// PellixEdit: the field on a form of its own whose only window is this widget.
#include "pellix/PellixEdit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimerEvent>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "field/DateTimeText.h"
#include "field/Pellix.h"
#include "platform/controls/Form.h"
#include "platform/edit/EditMask.h"
#include "platform/qt/ErrorBoundary.h"
#include "platform/qt/EventTranslator.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtTextMetrics.h"
#include "platform/runtime/Utf8.h"
#include "platform/seam/Services.h"
#include "widgets/LocaleFollowing.h"
#include "widgets/NegativeColor.h"
#include <pellix/DateTimeReader.h>

namespace pellix {
namespace {

// One for all fields, as its font cache serves them all; never destroyed,
// as a font must not outlive the application that made it.
const QtTextMetrics& SharedMetrics() {
  static const auto* metrics = new QtTextMetrics;
  return *metrics;
}

// Draws as the canvas it wraps, but a negative value's colour too close to
// its background is made readable.
class ReadableCanvas final : public Canvas {
 public:
  // `palette` in the colour group the widget paints in.
  ReadableCanvas(Canvas& canvas, const QPalette& palette, std::optional<TColor> negative)
      : canvas_(canvas), palette_(palette), negative_(negative) {}

  void FrameRect(const Rect& r, TColor color) override { canvas_.FrameRect(r, color); }
  void FillRect(const Rect& r, TColor color) override { canvas_.FillRect(r, color); }
  void TextRect(const Rect& clip, int x, int y, std::string_view text, const FontSpec& font,
                TColor textColor, TColor background, TextDirection direction) override {
    canvas_.TextRect(clip, x, y, text, font, Readable(textColor, background), background,
                     direction);
  }
  // The selected parts keep the desktop's highlight colours.
  void SelectedTextRect(const Rect& clip, int x, int y, std::string_view text, const FontSpec& font,
                        TColor textColor, TColor background, TextDirection direction,
                        std::span<const Rect> selected) override {
    canvas_.SelectedTextRect(clip, x, y, text, font, Readable(textColor, background), background,
                             direction, selected);
  }
  void DrawCaret(int x, int top, int height, TColor color) override {
    canvas_.DrawCaret(x, top, height, color);
  }

 private:
  TColor Readable(TColor textColor, TColor background) const {
    if (!negative_ || textColor != *negative_) return textColor;
    const QPalette::ColorGroup group = palette_.currentColorGroup();
    const QColor c = ReadableNegative(ToQColor(textColor, palette_, group),
                                      ToQColor(background, palette_, group));
    return RGB(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
               static_cast<std::uint8_t>(c.blue()));
  }

  Canvas& canvas_;
  const QPalette& palette_;
  std::optional<TColor> negative_;
};

std::int16_t ToInt16(int value) {
  return static_cast<std::int16_t>(std::clamp<int>(value, std::numeric_limits<std::int16_t>::min(),
                                                   std::numeric_limits<std::int16_t>::max()));
}

// Keys the field leaves to the widgets around it.
bool LeftToOthers(Key key, const QString& text) {
  return (key == Key::None && text.isEmpty()) || key == Key::Tab ||
         (key >= Key::F1 && static_cast<int>(key) < static_cast<int>(Key::F1) + 24);
}

// A line edit's room around its line of text inside the style's contents.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

// Plain digits, of any script, as typing them into `mask` in `settings`
// gives them, when it takes every one; any other text as it is, for the
// field to fit.
std::string TypedIntoMask(const std::string& mask, std::string text,
                          const LocaleSettings& settings) {
  if (mask.empty() || text.empty()) return text;
  const std::u32string chars = ToUtf32(text);
  if (!std::all_of(chars.begin(), chars.end(),
                   [](char32_t c) { return DecimalDigitValue(c) >= 0; })) {
    return text;
  }
  const EditMask compiled(mask, settings);
  const MaskEditResult typed =
      compiled.Paste(MaskState{compiled.Fit(std::u32string()), 0, 0}, text);
  return typed.beep ? text : ToUtf8(std::u32string_view(typed.state.text));
}

// Nothing above this widget could handle an error: the user hears it.
void WarnOf(const std::exception& e) {
  qWarning("PellixEdit: %s", e.what());
  QApplication::beep();
}

}  // namespace

// The field's window is this widget; the form's window is none, as the
// form only keeps the focus of its one field.
class PellixEdit::Peer final : public Host {
 public:
  explicit Peer(PellixEdit* widget) : widget_(widget) {}

  void Invalidate() override {
    if (widget_) widget_->update();
  }
  void RepaintNow() override {
    if (widget_) widget_->repaint();
  }
  void TakeFocus() override {
    if (widget_ && !widget_->hasFocus()) widget_->setFocus(Qt::OtherFocusReason);
  }
  void Beep() override {
    QApplication::beep();
    if (widget_) emit widget_->inputRejected();
  }
  void StartTimer(int intervalMs) override {
    if (widget_) widget_->blink_.start(intervalMs, widget_);
  }
  void StopTimer() override {
    if (widget_) widget_->blink_.stop();
  }
  // Qt lays the widget out and shows, hides, enables it.
  void StateChanged() override {}
  void OfferSelection(const std::string& text) override { QtClipboard::SetSelectionText(text); }
  void DestroyPeer() override {
    StopTimer();
    widget_ = nullptr;
  }

 private:
  PellixEdit* widget_;
};

// The field's world: its form, its services, and the policy the event
// translator follows for a widget in somebody else's window.
class PellixEdit::Field final : public WindowSystem, public HostPolicy {
 public:
  // The form answers the field's request for the next control with Qt's
  // focus chain.
  class HostForm final : public TForm {
   public:
    HostForm(TComponent* owner, PellixEdit& widget) : TForm(owner), widget_(widget) {}
    void PerformNextControl(bool forward) override { widget_.MoveOnFromEnter(forward); }

   private:
    PellixEdit& widget_;
  };

  explicit Field(PellixEdit& widget)
      : widget_(widget),
        errors_(WarnOf),
        services_(SharedMetrics(), clipboard_, this,
                  [this] {
                    QApplication::beep();
                    emit widget_.inputRejected();
                  }),
        root_(services_) {
    services_.SetCaretBlinkMs(QtApplication::CaretBlinkTime());
    form_ = new HostForm(&root_, widget);
    pellix_ = new TPellix(form_);
    pellix_->SetParent(form_);
    // Qt's layouts decide the height, and the style draws the frame.
    pellix_->SetAutoSize(false);
    pellix_->SetBorderStyle(bsNone);
    // Set up as a field read from a description with no properties is,
    // so that its own colour is the palette's text colour.
    pellix_->Loaded();
    // A widget shows every digit of its value: a rounded display would
    // show cents the value does not have.
    pellix_->SetDigits(18);
    pellix_->OnChange = [this](TComponent&) { Changed(); };
    form_->Show();
    value_ = pellix_->Value();
    told_ = ToQString(pellix_->Text());
  }
  ~Field() override { pellix_->OnChange = nullptr; }
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;

  std::unique_ptr<Host> CreateHost(TWinControl& control, const WindowParams& params) override {
    if (&control != pellix_) return std::make_unique<Peer>(nullptr);
    text_ = params.text;
    return std::make_unique<Peer>(&widget_);
  }

  TPellix& Pellix() const { return *pellix_; }
  EditableText* Text() const { return text_; }

  // While the user's input is delivered, changes are the user's edits.
  bool userInput = false;
  bool enterMovesFocus = false;
  bool frame = true;
  // What the field shows, as FollowLocale names it (empty for the
  // program's installed settings), and in which direction.
  FollowedLocale shownLocale;
  // The ISO 4217 code of the currency shown; empty for the locale's own.
  QString currency;
  // The user edited the text since editing last finished; Enter was
  // pressed and its editing has not finished yet.
  bool edited = false;
  bool entered = false;
  // The user edited the text since a program last wrote it, as a line
  // edit's modified flag.
  bool modified = false;
  // The user edited the text since the value was last read back from it.
  bool pending = false;
  // A date or time a program wrote, and the text it gave: read back exactly
  // while the text is still that one.
  struct Written {
    QVariant content;
    std::string text;
  };
  std::optional<Written> written;
  // A model gave no content (no data, a NULL, which a mapper hands on as a
  // null of the property's type): content() gives none back until the user
  // or a program writes something else, so that tabbing through a form
  // leaves an empty cell empty rather than 0 or an invalid date.
  bool givenNothing = false;
  // What hasAcceptableInput said when last asked, as shown.
  bool acceptable = true;
  bool calendarPopup = false;
  QToolButton* calendarButton = nullptr;
  QCalendarWidget* calendar = nullptr;
  QString placeholder;
  bool clearButtonEnabled = false;
  QToolButton* clearButton = nullptr;

  // A program's change, and the field's own, is told once as the text it
  // leaves; a change of value the text did not show (a zero blanked, say)
  // is signalled as well; then assistive technology hears of what changed.
  // The display's change of form as the focus comes, and as it goes with
  // nothing edited, is no change of the text.
  void Settle() {
    SignalValue();
    widget_.ShowAcceptable();
    widget_.PlaceButtons();
    const QString text = ToQString(pellix_->Text());
    const bool focused = pellix_->Focused();
    if (focused && !wasFocused_) {
      shownBeforeEntry_ = told_;
      editedInFocus_ = false;
      told_ = text;
    } else if (!focused && wasFocused_ && !editedInFocus_ && text == shownBeforeEntry_) {
      told_ = text;
    }
    wasFocused_ = focused;
    if (text != told_) {
      told_ = text;
      emit widget_.textChanged(text);
    }
    SignalCaret();
    if (widget_.translator_) widget_.translator_->AnnounceChanges();
  }

  void SetModified(bool now) {
    if (modified == now) return;
    modified = now;
    emit widget_.modifiedChanged(now);
  }

  void Deliver(bool byUser, const std::function<void()>& call) override {
    const bool outer = userInput;
    userInput = byUser;
    errors_.Deliver(call);
    userInput = outer;
    Settle();
  }
  // Tab, the function keys and, in a field without a mask, Escape (which
  // restores nothing there) are the window's: a dialog takes Escape.
  bool LeavesKey(Key key, const QString& text) const override {
    return LeftToOthers(key, text) || (key == Key::Escape && !pellix_->IsMasked());
  }
  bool TakesDesktopKeys() const override { return true; }
  void KeyTaken(Key key) override {
    if (key == Key::Enter) emit widget_.returnPressed();
  }

 private:
  void SignalValue() {
    if (pellix_->Value() == value_) return;
    value_ = pellix_->Value();
    emit widget_.valueChanged(static_cast<double>(value_));
  }
  void SignalCaret() {
    if (!text_) return;
    const Caret now{text_->CaretIndex(), text_->SelectionStart(), text_->SelectionLength()};
    const Caret before = std::exchange(caret_, now);
    if (now.position != before.position) {
      emit widget_.cursorPositionChanged(static_cast<int>(before.position),
                                         static_cast<int>(now.position));
    }
    const bool selected = now.length > 0 || before.length > 0;
    if (selected && (now.start != before.start || now.length != before.length)) {
      emit widget_.selectionChanged();
    }
  }
  void Changed() {
    SignalValue();
    if (!userInput) return;
    const QString text = ToQString(pellix_->Text());
    edited = editedInFocus_ = true;
    pending = true;
    givenNothing = false;
    SetModified(true);
    emit widget_.textEdited(text);
    told_ = text;
    emit widget_.textChanged(text);
  }

  PellixEdit& widget_;
  ErrorBoundary errors_;
  QtClipboard clipboard_;
  Services services_;
  TComponent root_;
  HostForm* form_ = nullptr;
  TPellix* pellix_ = nullptr;
  EditableText* text_ = nullptr;
  Extended value_ = 0;
  // The text textChanged last told, the one shown as the focus came, and
  // whether the user edited since.
  QString told_;
  QString shownBeforeEntry_;
  bool wasFocused_ = false;
  bool editedInFocus_ = false;
  // The caret and selection as last signalled.
  struct Caret {
    std::size_t position = 0;
    std::size_t start = 0;
    std::size_t length = 0;
  };
  Caret caret_;
};

PellixEdit::PellixEdit(QWidget* parent)
    : QWidget(parent),
      field_(std::make_unique<Field>(*this)),
      translator_(
          std::make_unique<EventTranslator>(*this, field_->Pellix(), field_->Text(), *field_)) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  // The style may draw the frame differently under the pointer.
  setAttribute(Qt::WA_Hover);
  // As a line edit's: a style sheet's background and colour reach the
  // palette's base and text.
  setBackgroundRole(QPalette::Base);
  setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
  setCursor(Qt::IBeamCursor);
  TakeFont();
  // As a spin box or a date edit steps; a form's field does not.
  field_->Pellix().SetStepping(true);
  TakeLocale();
  connect(this, &PellixEdit::valueChanged, this, &PellixEdit::contentChanged);
  connect(this, &PellixEdit::textChanged, this, &PellixEdit::contentChanged);
}

PellixEdit::~PellixEdit() {
  translator_.reset();
  field_.reset();
}

TPellix& PellixEdit::field() { return field_->Pellix(); }

template <typename Call>
void PellixEdit::Deliver(bool byUser, Call call) {
  translator_->Deliver(byUser, [&](TWinControl&) { call(field_->Pellix()); });
}

// --- Properties ----------------------------------------------------------------------------

namespace {

// The writable properties with a change signal of their own, as they were
// when a property write began; its end signals each that changed, as one
// write may change others (a format sets the alignment, say).
class PropertySignals {
 public:
  explicit PropertySignals(PellixEdit& edit)
      : edit_(edit), before_(Of(edit)), exceptions_(std::uncaught_exceptions()) {}
  ~PropertySignals() {
    if (std::uncaught_exceptions() > exceptions_) return;
    const Values now = Of(edit_);
    if (now.format != before_.format) emit edit_.formatChanged(now.format);
    if (now.decimals != before_.decimals) emit edit_.decimalsChanged(now.decimals);
    if (now.digits != before_.digits) emit edit_.digitsChanged(now.digits);
    if (now.roundValue != before_.roundValue) emit edit_.roundValueChanged(now.roundValue);
    if (now.minValue != before_.minValue) emit edit_.minValueChanged(now.minValue);
    if (now.maxValue != before_.maxValue) emit edit_.maxValueChanged(now.maxValue);
    if (now.showZero != before_.showZero) emit edit_.showZeroChanged(now.showZero);
    if (now.showGray != before_.showGray) emit edit_.showGrayChanged(now.showGray);
    if (now.alignment != before_.alignment) emit edit_.alignmentChanged(now.alignment);
    if (now.epoch != before_.epoch) emit edit_.epochChanged(now.epoch);
    if (now.readOnly != before_.readOnly) emit edit_.readOnlyChanged(now.readOnly);
    if (now.maxLength != before_.maxLength) emit edit_.maxLengthChanged(now.maxLength);
    if (now.enterMovesFocus != before_.enterMovesFocus) {
      emit edit_.enterMovesFocusChanged(now.enterMovesFocus);
    }
    if (now.minAtZero != before_.minAtZero) emit edit_.minAtZeroChanged(now.minAtZero);
    if (now.maxAtZero != before_.maxAtZero) emit edit_.maxAtZeroChanged(now.maxAtZero);
    if (now.stepping != before_.stepping) emit edit_.steppingChanged(now.stepping);
    if (now.singleStep != before_.singleStep) emit edit_.singleStepChanged(now.singleStep);
    if (now.calendarPopup != before_.calendarPopup) {
      emit edit_.calendarPopupChanged(now.calendarPopup);
    }
    if (now.placeholderText != before_.placeholderText) {
      emit edit_.placeholderTextChanged(now.placeholderText);
    }
    if (now.clearButtonEnabled != before_.clearButtonEnabled) {
      emit edit_.clearButtonEnabledChanged(now.clearButtonEnabled);
    }
    if (now.currency != before_.currency) emit edit_.currencyChanged(now.currency);
    if (now.frame != before_.frame) emit edit_.frameChanged(now.frame);
  }
  PropertySignals(const PropertySignals&) = delete;
  PropertySignals& operator=(const PropertySignals&) = delete;

 private:
  struct Values {
    PellixEdit::Format format;
    int decimals;
    int digits;
    bool roundValue;
    double minValue;
    double maxValue;
    bool showZero;
    bool showGray;
    Qt::Alignment alignment;
    int epoch;
    bool readOnly;
    int maxLength;
    bool enterMovesFocus;
    bool minAtZero;
    bool maxAtZero;
    bool stepping;
    double singleStep;
    bool calendarPopup;
    QString placeholderText;
    bool clearButtonEnabled;
    QString currency;
    bool frame;
  };
  static Values Of(const PellixEdit& e) {
    return {e.format(),          e.decimals(),      e.digits(),          e.roundValue(),
            e.minValue(),        e.maxValue(),      e.showZero(),        e.showGray(),
            e.alignment(),       e.epoch(),         e.isReadOnly(),      e.maxLength(),
            e.enterMovesFocus(), e.minAtZero(),     e.maxAtZero(),       e.stepping(),
            e.singleStep(),      e.calendarPopup(), e.placeholderText(), e.isClearButtonEnabled(),
            e.currency(),        e.hasFrame()};
  }

  PellixEdit& edit_;
  Values before_;
  int exceptions_;
};

}  // namespace

PellixEdit::Format PellixEdit::format() const {
  return static_cast<Format>(field_->Pellix().Format());
}

void PellixEdit::setFormat(Format format) {
  const PropertySignals signalling(*this);
  field_->Pellix().SetFormat(static_cast<TFormat>(format));
  field_->Settle();
}

double PellixEdit::value() const { return static_cast<double>(PendingValue()); }

void PellixEdit::setValue(double value) { setExactValue(value); }

Extended PellixEdit::exactValue() const { return PendingValue(); }

void PellixEdit::setExactValue(Extended value) {
  field_->givenNothing = false;
  field_->Pellix().SetValue(value);
  field_->SetModified(false);
  field_->Settle();
}

int PellixEdit::decimals() const { return field_->Pellix().Decimals(); }

void PellixEdit::setDecimals(int decimals) {
  const PropertySignals signalling(*this);
  field_->Pellix().SetDecimals(ToInt16(decimals));
  field_->Settle();
}

int PellixEdit::digits() const { return field_->Pellix().Digits(); }

void PellixEdit::setDigits(int digits) {
  const PropertySignals signalling(*this);
  field_->Pellix().SetDigits(ToInt16(digits));
  field_->Settle();
}

bool PellixEdit::roundValue() const { return field_->Pellix().RoundValue(); }

void PellixEdit::setRoundValue(bool round) {
  const PropertySignals signalling(*this);
  field_->Pellix().SetRoundValue(round);
  field_->Settle();
}

double PellixEdit::minValue() const { return static_cast<double>(field_->Pellix().MinValue()); }

void PellixEdit::setMinValue(double value) {
  const PropertySignals signalling(*this);
  field_->Pellix().SetMinValue(value);
  field_->Settle();
}

double PellixEdit::maxValue() const { return static_cast<double>(field_->Pellix().MaxValue()); }

void PellixEdit::setMaxValue(double value) {
  const PropertySignals signalling(*this);
  field_->Pellix().SetMaxValue(value);
  field_->Settle();
}

bool PellixEdit::showZero() const { return field_->Pellix().ShowZero(); }

void PellixEdit::setShowZero(bool show) {
  const PropertySignals signalling(*this);
  field_->Pellix().SetShowZero(show);
  field_->Settle();
}

bool PellixEdit::showGray() const { return field_->Pellix().ShowGray(); }

void PellixEdit::setShowGray(bool show) {
  const PropertySignals signalling(*this);
  field_->Pellix().SetShowGray(show);
  update();
}

Qt::Alignment PellixEdit::alignment() const {
  switch (field_->Pellix().Alignment()) {
    case taRightJustify:
      return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

void PellixEdit::setAlignment(Qt::Alignment alignment) {
  const PropertySignals signalling(*this);
  const Qt::Alignment h = alignment & Qt::AlignHorizontal_Mask;
  field_->Pellix().SetAlignment(h & Qt::AlignRight     ? taRightJustify
                                : h & Qt::AlignHCenter ? taCenter
                                                       : taLeftJustify);
}

int PellixEdit::epoch() const { return field_->Pellix().Epoch(); }

void PellixEdit::setEpoch(int epoch) {
  const PropertySignals signalling(*this);
  field_->Pellix().SetEpoch(ToInt16(epoch));
}

bool PellixEdit::isReadOnly() const { return field_->Pellix().ReadOnly(); }

void PellixEdit::setReadOnly(bool readOnly) {
  const PropertySignals signalling(*this);
  field_->Pellix().SetReadOnly(readOnly);
  setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
  PlaceButtons();
  update();
}

int PellixEdit::maxLength() const { return field_->Pellix().MaxLength(); }

void PellixEdit::setMaxLength(int maxLength) {
  const PropertySignals signalling(*this);
  field_->Pellix().SetMaxLength(maxLength);
}

QString PellixEdit::text() const { return ToQString(field_->Pellix().Text()); }

void PellixEdit::setText(const QString& text) {
  field_->givenNothing = false;
  TPellix& f = field_->Pellix();
  f.SetText(TypedIntoMask(f.EditMask(), ToUtf8(text), f.Locale().Settings()));
  field_->SetModified(false);
  field_->Settle();
}

bool PellixEdit::isModified() const { return field_->modified; }

void PellixEdit::setModified(bool modified) { field_->SetModified(modified); }

bool PellixEdit::enterMovesFocus() const { return field_->enterMovesFocus; }

void PellixEdit::setEnterMovesFocus(bool moves) {
  const PropertySignals signalling(*this);
  field_->enterMovesFocus = moves;
}

bool PellixEdit::hasFrame() const { return field_->frame; }

void PellixEdit::setFrame(bool frame) {
  const PropertySignals signalling(*this);
  field_->frame = frame;
  // The next paint places the text inside what frame there is.
  updateGeometry();
  update();
}

double PellixEdit::asReal() const { return field_->Pellix().AsReal().ToDouble(); }
float PellixEdit::asSingle() const { return field_->Pellix().AsSingle(); }
double PellixEdit::asDouble() const { return field_->Pellix().AsDouble(); }
int PellixEdit::asShortInt() const { return field_->Pellix().AsShortInt(); }
int PellixEdit::asInteger() const { return field_->Pellix().AsInteger(); }
int PellixEdit::asLongint() const { return field_->Pellix().AsLongint(); }
double PellixEdit::asDate() const { return field_->Pellix().AsDate(); }
double PellixEdit::asTime() const { return field_->Pellix().AsTime(); }

bool PellixEdit::hasSelectedText() const { return field_->Pellix().SelLength() > 0; }

QString PellixEdit::selectedText() const { return ToQString(field_->Pellix().SelText()); }

int PellixEdit::cursorPosition() const {
  const EditableText* text = field_->Text();
  return text ? static_cast<int>(text->CaretIndex()) : 0;
}

void PellixEdit::setCursorPosition(int position) {
  Deliver(false, [position](TPellix& f) { f.SetSelStart(std::max(position, 0)); });
}

int PellixEdit::selectionStart() const {
  return hasSelectedText() ? field_->Pellix().SelStart() : -1;
}

int PellixEdit::selectionLength() const { return field_->Pellix().SelLength(); }

void PellixEdit::setSelection(int start, int length) {
  const int from = std::max(length < 0 ? start + length : start, 0);
  const int to = std::max(length < 0 ? start : start + length, 0);
  Deliver(false, [from, to](TPellix& f) {
    f.SetSelStart(from);
    f.SetSelLength(to - from);
  });
}

void PellixEdit::deselect() { setCursorPosition(cursorPosition()); }

// --- Editing slots, as the user's own commands ------------------------------------------------

void PellixEdit::undo() { translator_->Run(TextCommand::Undo); }

void PellixEdit::redo() { translator_->Run(TextCommand::Redo); }

void PellixEdit::cut() { translator_->Run(TextCommand::Cut); }

void PellixEdit::copy() { translator_->Run(TextCommand::Copy); }

void PellixEdit::paste() { translator_->Run(TextCommand::Paste); }

void PellixEdit::selectAll() { translator_->Run(TextCommand::SelectAll); }

void PellixEdit::clear() {
  Deliver(false, [](TPellix& f) { f.Clear(); });
}

QMenu* PellixEdit::createStandardContextMenu() { return translator_->CreateContextMenu(); }

// --- Qt's events into the field -----------------------------------------------------------

bool PellixEdit::event(QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride &&
      translator_->ShortcutOverride(static_cast<QKeyEvent*>(e))) {
    return true;
  }
  return QWidget::event(e);
}

void PellixEdit::keyPressEvent(QKeyEvent* e) {
  if (field_->calendarButton && field_->calendarButton->isVisible() &&
      ((e->key() == Qt::Key_Down && e->modifiers() == Qt::AltModifier) || e->key() == Qt::Key_F4)) {
    ShowCalendar();
    return;
  }
  const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (enter && plain && !field_->enterMovesFocus) {
    // As a line edit: the window around takes Enter once the value is in.
    emit returnPressed();
    FinishInPlace();
    e->ignore();
    return;
  }
  translator_->KeyPress(e);
}

void PellixEdit::keyReleaseEvent(QKeyEvent* e) { translator_->KeyRelease(e); }

void PellixEdit::inputMethodEvent(QInputMethodEvent* e) { translator_->InputMethod(e); }

QVariant PellixEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
  const QVariant answer = translator_->InputMethodQuery(query);
  return answer.isValid() ? answer : QWidget::inputMethodQuery(query);
}

void PellixEdit::mousePressEvent(QMouseEvent* e) { translator_->MousePress(e); }

void PellixEdit::mouseMoveEvent(QMouseEvent* e) { translator_->MouseMove(e); }

void PellixEdit::mouseReleaseEvent(QMouseEvent* e) { translator_->MouseRelease(e); }

void PellixEdit::mouseDoubleClickEvent(QMouseEvent* e) { translator_->MouseDoubleClick(e); }

void PellixEdit::contextMenuEvent(QContextMenuEvent* e) { translator_->ContextMenu(e); }

void PellixEdit::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  if (field_->Pellix().Focused()) return;
  Deliver(false, [](TPellix& f) { f.FocusIn(); });
}

void PellixEdit::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  // Another window becoming active, or a menu opening, leaves the field
  // where it is, as a line edit is left: it finds the focus again.
  if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
  if (!field_->Pellix().Focused()) return;
  interpretText();
  Deliver(false, [](TPellix& f) { f.FocusOut(); });
  // As for a line edit: leaving finishes editing only after an edit, or
  // after Enter.
  const bool edited = std::exchange(field_->edited, false);
  if (std::exchange(field_->entered, false) || edited) emit editingFinished();
}

void PellixEdit::MoveOnFromEnter(bool forward) {
  field_->entered = true;
  focusNextPrevChild(forward);
  // Nowhere to go: the value is read back in place.
  if (hasFocus()) FinishInPlace();
}

void PellixEdit::FinishInPlace() {
  // A number beyond the limits is refused here as leaving refuses it.
  interpretText();
  Deliver(false, [](TPellix& f) {
    f.FocusOut();
    f.FocusIn();
  });
  field_->edited = field_->entered = false;
  emit editingFinished();
}

// --- Look, through the style ---------------------------------------------------------------

void PellixEdit::initStyleOption(QStyleOptionFrame* option) const {
  option->initFrom(this);
  option->rect = contentsRect();
  option->lineWidth =
      field_->frame ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this) : 0;
  option->midLineWidth = 0;
  option->state |= QStyle::State_Sunken;
  if (isReadOnly()) option->state |= QStyle::State_ReadOnly;
  option->features = QStyleOptionFrame::None;
}

QRect PellixEdit::TextLine(const QStyleOptionFrame& panel) const {
  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
  const int height = fontMetrics().height();
  return {contents.x() + kHorizontalMargin, contents.y() + (contents.height() - height + 1) / 2,
          contents.width() - 2 * kHorizontalMargin, height};
}

void PellixEdit::PlaceField(const QRect& line) {
  translator_->SetOrigin(line.topLeft());
  TPellix& f = field_->Pellix();
  if (f.Width() == line.width() && f.Height() == line.height()) return;
  f.SetBounds(0, 0, line.width(), line.height());
}

void PellixEdit::paintEvent(QPaintEvent*) {
  TPellix& f = field_->Pellix();
  QPainter painter(this);
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  // The field's grey for a disabled or read-only field fills the whole
  // panel, so that the text stands on it rather than on a band.
  if (f.ShowGray() && (!isEnabled() || isReadOnly())) {
    panel.palette.setBrush(QPalette::Base, panel.palette.button());
  }
  // A style sheet's frame without a background of its own draws none; the
  // field stands on its base colour as a line edit does.
  if (style()->inherits("QStyleSheetStyle")) painter.fillRect(rect(), panel.palette.base());
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
  const QRect line = TextLine(panel);
  PlaceField(line);
  {
    painter.save();
    painter.translate(line.topLeft());
    QtCanvas qt = QtCanvas::OverStylePanel(painter, palette());
    // The field shows its own colour but for a negative value.
    const std::optional<TColor> negative =
        f.Font().Color() != f.FontColor() ? std::optional<TColor>(f.Font().Color()) : std::nullopt;
    ReadableCanvas canvas(qt, palette(), negative);
    translator_->Paint(canvas);
    painter.restore();
  }
  if (!field_->acceptable) PaintInvalid(painter);
  if (!field_->placeholder.isEmpty() && Blank()) PaintPlaceholder(painter, line);
}

void PellixEdit::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  PlaceField(TextLine(panel));
  PlaceButtons();
}

void PellixEdit::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  switch (e->type()) {
    case QEvent::FontChange:
      TakeFont();
      break;
    case QEvent::EnabledChange:
      Deliver(false, [this](TPellix& f) { f.SetEnabled(isEnabled()); });
      break;
    case QEvent::LocaleChange:
    case QEvent::LayoutDirectionChange:
      TakeLocale();
      update();
      break;
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::ActivationChange:
      update();
      break;
    default:
      break;
  }
}

void PellixEdit::timerEvent(QTimerEvent* e) {
  if (e->timerId() != blink_.timerId()) {
    QWidget::timerEvent(e);
    return;
  }
  Deliver(false, [](TPellix& f) { f.TimerTick(); });
}

void PellixEdit::TakeFont() {
  const FontSpec qtFont = FromQFont(font());
  TPellix& f = field_->Pellix();
  TFont taken(f.Font());
  taken.SetName(qtFont.name);
  taken.SetHeight(qtFont.height);
  taken.SetStyle(qtFont.style);
  f.Font().Assign(taken);
  updateGeometry();
}

// --- Forms and tables -----------------------------------------------------------------------

namespace {

bool IsDate(PellixEdit::Format f) { return f == PellixEdit::Date || f == PellixEdit::FullDate; }

bool IsTime(PellixEdit::Format f) { return f == PellixEdit::Time || f == PellixEdit::MilitaryTime; }

}  // namespace

QVariant PellixEdit::content() const {
  if (field_->givenNothing) return {};
  const Format f = format();
  if (IsNumericFormat(static_cast<TFormat>(f))) return value();
  if (IsDate(f)) return date();
  if (IsTime(f)) return time();
  return text();
}

void PellixEdit::setContent(const QVariant& content) {
  const Format f = format();
  if (IsNumericFormat(static_cast<TFormat>(f))) {
    bool ok = false;
    const double v = content.toDouble(&ok);
    // The same number again leaves an edit in progress alone.
    if (!ok || v != value()) setValue(ok ? v : 0);
  } else if (IsDate(f)) {
    setDate(content.toDate());
  } else if (IsTime(f)) {
    setTime(content.toTime());
  } else if (content.toString() != text()) {
    setText(content.toString());
  }
  field_->givenNothing = !content.isValid() || content.isNull();
}

QDate PellixEdit::date() const {
  if (!IsDate(format())) return {};
  const TPellix& f = field_->Pellix();
  if (field_->written && field_->written->text == f.Text())
    return field_->written->content.toDate();
  const QDate read = ToQDate(f.CurrentViews().AsDate);
  // Without an epoch, a two-digit year the user typed keeps the century of
  // the date a program wrote, as a date edit keeps its value's: changing the
  // day of 03/15/24 (2024) gives 2024 again, not 1924.
  if (!read.isValid() || f.Format() != foDate || f.Epoch() != 0 || !field_->written) return read;
  const QDate written = field_->written->content.toDate();
  if (!written.isValid()) return read;
  const QDate kept(written.year() / 100 * 100 + read.year() % 100, read.month(), read.day());
  return kept.isValid() ? kept : read;
}

void PellixEdit::setDate(QDate date) {
  field_->givenNothing = false;
  if (!IsDate(format()) || date == this->date()) return;
  TPellix& f = field_->Pellix();
  f.SetText(DateText(f.Format(), FromQDate(date), f.Locale()));
  field_->written = Field::Written{date, f.Text()};
  field_->Settle();
}

QTime PellixEdit::time() const {
  if (!IsTime(format())) return {};
  const TPellix& f = field_->Pellix();
  if (field_->written && field_->written->text == f.Text())
    return field_->written->content.toTime();
  const std::optional<double> time = TimeOfText(f.Text(), f.Locale());
  return time ? ToQTime(*time) : QTime();
}

void PellixEdit::setTime(QTime time) {
  field_->givenNothing = false;
  if (!IsTime(format()) || time == this->time()) return;
  TPellix& f = field_->Pellix();
  f.SetText(time.isValid() ? TimeText(f.Format(), FromQTime(time), f.Locale()) : "");
  field_->written = Field::Written{time, f.Text()};
  field_->Settle();
}

bool PellixEdit::minAtZero() const { return field_->Pellix().MinAtZero(); }

void PellixEdit::setMinAtZero(bool bound) {
  const PropertySignals signalling(*this);
  field_->Pellix().SetMinAtZero(bound);
  field_->Settle();
}

bool PellixEdit::maxAtZero() const { return field_->Pellix().MaxAtZero(); }

void PellixEdit::setMaxAtZero(bool bound) {
  const PropertySignals signalling(*this);
  field_->Pellix().SetMaxAtZero(bound);
  field_->Settle();
}

bool PellixEdit::hasAcceptableInput() const {
  const TPellix& f = field_->Pellix();
  // Unedited, a number is its value, whatever its plain text would read as.
  if (f.IsNumeric() && !field_->pending) return f.Bounded(f.Value()) == f.Value();
  return f.AcceptableText();
}

void PellixEdit::interpretText() {
  if (!std::exchange(field_->pending, false)) return;
  TPellix& f = field_->Pellix();
  const std::optional<Extended> typed = f.TypedNumber();
  if (typed && f.Bounded(*typed) != *typed) {
    // The nearest limit is shown at once, as the number being edited, and
    // the user hears (inputRejected) that what was typed was not taken.
    f.SetValue(*typed);
    QApplication::beep();
    emit inputRejected();
  } else {
    f.InterpretText();
  }
  field_->Settle();
}

Extended PellixEdit::PendingValue() const {
  const TPellix& f = field_->Pellix();
  if (field_->pending) {
    if (const std::optional<Extended> typed = f.TypedNumber()) return f.Bounded(*typed);
  }
  return f.Value();
}

void PellixEdit::ShowAcceptable() {
  const bool acceptable = hasAcceptableInput();
  if (acceptable == field_->acceptable) return;
  field_->acceptable = acceptable;
  const Format f = format();
  setAccessibleDescription(acceptable  ? QString()
                           : IsDate(f) ? tr("Not a valid date")
                           : IsTime(f) ? tr("Not a valid time")
                                       : tr("Not a number within the limits"));
  update();
  emit acceptableInputChanged(acceptable);
}

void PellixEdit::PaintInvalid(QPainter& painter) const {
  painter.setPen(QPen(QColor(200, 0, 0), 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

bool PellixEdit::stepping() const { return field_->Pellix().Stepping(); }

void PellixEdit::setStepping(bool stepping) {
  const PropertySignals signalling(*this);
  field_->Pellix().SetStepping(stepping);
}

double PellixEdit::singleStep() const { return static_cast<double>(field_->Pellix().SingleStep()); }

void PellixEdit::setSingleStep(double step) {
  const PropertySignals signalling(*this);
  field_->Pellix().SetSingleStep(step);
}

void PellixEdit::stepBy(int steps) {
  // The number typed is the one stepped, and then no longer pending.
  field_->pending = false;
  Deliver(true, [steps](TPellix& f) { f.StepBy(steps); });
}

void PellixEdit::wheelEvent(QWheelEvent* e) {
  // Only the field being edited: a form scrolled under the pointer keeps
  // its values.
  const int steps = e->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
  if (!stepping() || !hasFocus() || isReadOnly() || steps == 0) {
    QWidget::wheelEvent(e);
    return;
  }
  stepBy(steps);
  e->accept();
}

bool PellixEdit::calendarPopup() const { return field_->calendarPopup; }

void PellixEdit::setCalendarPopup(bool popup) {
  const PropertySignals signalling(*this);
  field_->calendarPopup = popup;
  PlaceButtons();
}

namespace {

// A button at the right end of the field, beside any other, that does not
// take the focus from it.
QToolButton* MakeFieldButton(QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setFocusPolicy(Qt::NoFocus);
  button->setCursor(Qt::ArrowCursor);
  button->setAutoRaise(true);
  return button;
}

}  // namespace

void PellixEdit::PlaceButtons() {
  const bool calendar = field_->calendarPopup && IsDate(format());
  if (calendar && !field_->calendarButton) {
    QToolButton* button = MakeFieldButton(this);
    button->setArrowType(Qt::DownArrow);
    button->setAccessibleName(tr("Calendar"));
    connect(button, &QToolButton::clicked, this, &PellixEdit::ShowCalendar);
    field_->calendarButton = button;
  }
  const bool clear = field_->clearButtonEnabled && isEnabled() && !isReadOnly() && !Blank();
  if (field_->clearButtonEnabled && !field_->clearButton) {
    QToolButton* button = MakeFieldButton(this);
    button->setIcon(style()->standardIcon(QStyle::SP_LineEditClearButton, nullptr, this));
    button->setAccessibleName(tr("Clear text"));
    connect(button, &QToolButton::clicked, this, &PellixEdit::ClearAsTheUser);
    field_->clearButton = button;
  }
  const int side = std::max(0, height() - 4);
  int right = width() - 2;
  for (const auto& [button, shown] :
       {std::pair{field_->calendarButton, calendar}, std::pair{field_->clearButton, clear}}) {
    if (!button) continue;
    button->setVisible(shown);
    if (!shown) continue;
    right -= side;
    button->setGeometry(right, 2, side, side);
  }
  // The field's line keeps its text clear of the buttons over its end.
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  const QRect line = TextLine(panel);
  field_->Pellix().SetRightInset(std::max(0, line.x() + line.width() - right));
}

QString PellixEdit::placeholderText() const { return field_->placeholder; }

void PellixEdit::setPlaceholderText(const QString& text) {
  const PropertySignals signalling(*this);
  field_->placeholder = text;
  update();
}

bool PellixEdit::isClearButtonEnabled() const { return field_->clearButtonEnabled; }

void PellixEdit::setClearButtonEnabled(bool enabled) {
  const PropertySignals signalling(*this);
  field_->clearButtonEnabled = enabled;
  PlaceButtons();
}

void PellixEdit::ClearAsTheUser() {
  field_->pending = false;
  Deliver(false, [](TPellix& f) {
    if (!f.IsNumeric()) {
      f.Clear();
      return;
    }
    // An empty number stands for its value: 0 is what clearing it means.
    f.SetValue(0);
    if (f.Focused()) f.SelectAll();
  });
  // One edit of the user's, however many texts it took.
  field_->edited = true;
  emit textEdited(text());
  setFocus(Qt::MouseFocusReason);
}

bool PellixEdit::Blank() const {
  const EditableText* text = field_->Text();
  return !text || text->ReadableText().empty();
}

void PellixEdit::PaintPlaceholder(QPainter& painter, const QRect& line) const {
  const TPellix& f = field_->Pellix();
  if (f.IsMasked() && f.Focused()) return;
  const QRect inside = line.adjusted(0, 0, -f.RightInset(), 0);
  // Over a masked field's blank template, which says nothing until edited.
  if (f.IsMasked()) {
    const bool gray = f.ShowGray() && (!isEnabled() || isReadOnly());
    painter.fillRect(inside, palette().color(gray ? QPalette::Button : QPalette::Base));
  }
  painter.setPen(palette().color(QPalette::PlaceholderText));
  painter.setFont(font());
  painter.drawText(inside, static_cast<int>(alignment()), field_->placeholder);
}

void PellixEdit::ShowCalendar() {
  if (isReadOnly()) return;
  if (!field_->calendar) {
    auto* calendar = new QCalendarWidget(this);
    calendar->setWindowFlags(Qt::Popup);
    const auto choose = [this](QDate chosen) {
      field_->calendar->hide();
      setFocus(Qt::PopupFocusReason);
      const QString before = text();
      setDate(chosen);
      if (text() != before) emit textEdited(text());
    };
    connect(calendar, &QCalendarWidget::clicked, this, choose);
    connect(calendar, &QCalendarWidget::activated, this, choose);
    field_->calendar = calendar;
  }
  QCalendarWidget& calendar = *field_->calendar;
  const QDate shown = date();
  calendar.setSelectedDate(shown.isValid() ? shown : QDate::currentDate());
  calendar.move(mapToGlobal(rect().bottomLeft()));
  calendar.show();
  calendar.setFocus(Qt::PopupFocusReason);
}

QString PellixEdit::currency() const { return field_->currency; }

void PellixEdit::setCurrency(const QString& isoCode) {
  const PropertySignals signalling(*this);
  // Codes are written in capitals; "eur" is the euro too.
  field_->currency = isoCode.trimmed().toUpper();
  TakeLocale();
  update();
}

void PellixEdit::TakeLocale() {
  FollowedLocale followed = FollowLocale(locale(), field_->currency, layoutDirection());
  if (followed == field_->shownLocale) return;
  field_->shownLocale = followed;
  Deliver(false, [&](TPellix& f) { f.SetLocale(followed.settings); });
}

// --- Size ------------------------------------------------------------------------------------

// A line edit's: its line of text and margins, grown by the style to its
// frame (and a style sheet's border and padding).
QSize PellixEdit::sizeHint() const {
  ensurePolished();
  const QFontMetrics fm(font());
  const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
  const int h = std::max({fm.height(), 14, icon - 2}) + 2 * kVerticalMargin;
  // Room for about seventeen characters.
  const int w = fm.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * kHorizontalMargin;
  QStyleOptionFrame option;
  initStyleOption(&option);
  return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(w, h), this);
}

QSize PellixEdit::minimumSizeHint() const {
  ensurePolished();
  const QFontMetrics fm(font());
  const int h = fm.height() + std::max(2 * kVerticalMargin, fm.leading());
  const int w = fm.maxWidth() + 2 * kHorizontalMargin;
  QStyleOptionFrame option;
  initStyleOption(&option);
  return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(w, h), this);
}

}  // namespace pellix
