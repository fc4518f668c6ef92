// PellixEdit: the field as a QWidget that goes into any widget tree as a line edit would.
#pragma once

#include <QBasicTimer>
#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <QWidget>
#include <memory>

#include <pellix/Extended.h>

class QMenu;
class QPainter;
class QStyleOptionFrame;

namespace pellix {

class EventTranslator;
class TPellix;

// One field in a widget of its own: it takes its font and palette from Qt,
// joins Qt's focus chain (Tab, setTabOrder, a QLabel's buddy), and Enter
// reads the value back and goes on to the window, as a line edit's does, so
// that a dialog's default button takes it; with enterMovesFocus it moves to
// the next widget of the chain instead. The properties are the field's; the
// value is read back from the text when the field loses the focus (or on
// Enter), as the field does, and value() gives what the user typed at any
// time.
//
//   auto* price = new pellix::PellixEdit;
//   price->setFormat(pellix::PellixEdit::Currency);
//   price->setValue(150400);          // shows "$150,400.00" with US settings
//   form->addRow("&Price", price);
//   connect(price, &pellix::PellixEdit::valueChanged, ...);
//
// Signals keep Qt's meaning and order: textEdited (the user's edits only)
// comes before textChanged (every change, a program's once for the text it
// leaves; the display's change of form as the focus comes and goes without
// an edit is none), valueChanged before the textChanged of the same change,
// returnPressed before the editingFinished of Enter; editingFinished comes
// on Enter, or on leaving after an edit, once the value is read back. The
// value changes only when the user edited it or a program wrote it: the
// widget shows all 18 digits by default, and tabbing through a field that
// rounds keeps the value it has.
// Every writable property signals its changes, whichever write made them
// (a format also sets the alignment).
class PellixEdit : public QWidget {
  Q_OBJECT
  Q_PROPERTY(Format format READ format WRITE setFormat NOTIFY formatChanged)
  Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
  Q_PROPERTY(int decimals READ decimals WRITE setDecimals NOTIFY decimalsChanged)
  Q_PROPERTY(int digits READ digits WRITE setDigits NOTIFY digitsChanged)
  Q_PROPERTY(bool roundValue READ roundValue WRITE setRoundValue NOTIFY roundValueChanged)
  Q_PROPERTY(double minValue READ minValue WRITE setMinValue NOTIFY minValueChanged)
  Q_PROPERTY(double maxValue READ maxValue WRITE setMaxValue NOTIFY maxValueChanged)
  Q_PROPERTY(bool showZero READ showZero WRITE setShowZero NOTIFY showZeroChanged)
  Q_PROPERTY(bool showGray READ showGray WRITE setShowGray NOTIFY showGrayChanged)
  Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment NOTIFY alignmentChanged)
  Q_PROPERTY(int epoch READ epoch WRITE setEpoch NOTIFY epochChanged)
  Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly NOTIFY readOnlyChanged)
  Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength NOTIFY maxLengthChanged)
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
  Q_PROPERTY(
      bool modified READ isModified WRITE setModified NOTIFY modifiedChanged DESIGNABLE false)
  Q_PROPERTY(bool enterMovesFocus READ enterMovesFocus WRITE setEnterMovesFocus NOTIFY
                 enterMovesFocusChanged)
  Q_PROPERTY(QString currency READ currency WRITE setCurrency NOTIFY currencyChanged)
  Q_PROPERTY(bool frame READ hasFrame WRITE setFrame NOTIFY frameChanged)
  Q_PROPERTY(
      int cursorPosition READ cursorPosition WRITE setCursorPosition NOTIFY cursorPositionChanged)
  Q_PROPERTY(double asReal READ asReal STORED false)
  Q_PROPERTY(float asSingle READ asSingle STORED false)
  Q_PROPERTY(double asDouble READ asDouble STORED false)
  Q_PROPERTY(int asShortInt READ asShortInt STORED false)
  Q_PROPERTY(int asInteger READ asInteger STORED false)
  Q_PROPERTY(int asLongint READ asLongint STORED false)
  Q_PROPERTY(double asDate READ asDate STORED false)
  Q_PROPERTY(double asTime READ asTime STORED false)
  // Forms and tables: the content as a model holds it, dates and times as
  // Qt's, limits at zero, whether the text can be taken.
  Q_PROPERTY(QVariant content READ content WRITE setContent NOTIFY contentChanged
                 USER true STORED false DESIGNABLE false)
  Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY contentChanged STORED false)
  Q_PROPERTY(QTime time READ time WRITE setTime NOTIFY contentChanged STORED false)
  Q_PROPERTY(bool minAtZero READ minAtZero WRITE setMinAtZero NOTIFY minAtZeroChanged)
  Q_PROPERTY(bool maxAtZero READ maxAtZero WRITE setMaxAtZero NOTIFY maxAtZeroChanged)
  Q_PROPERTY(bool acceptableInput READ hasAcceptableInput NOTIFY acceptableInputChanged)
  Q_PROPERTY(bool stepping READ stepping WRITE setStepping NOTIFY steppingChanged)
  Q_PROPERTY(double singleStep READ singleStep WRITE setSingleStep NOTIFY singleStepChanged)
  Q_PROPERTY(
      bool calendarPopup READ calendarPopup WRITE setCalendarPopup NOTIFY calendarPopupChanged)
  Q_PROPERTY(QString placeholderText READ placeholderText WRITE setPlaceholderText NOTIFY
                 placeholderTextChanged)
  Q_PROPERTY(bool clearButtonEnabled READ isClearButtonEnabled WRITE setClearButtonEnabled NOTIFY
                 clearButtonEnabledChanged)

 public:
  // The display formats, in the field's order. Currency shows the locale's
  // currency; Dollar is its name in stored descriptions. A Percent value
  // is a fraction: 0.05 shows as "5.00%".
  enum Format {
    Text,
    Real,
    Integer,
    Currency,
    Dollar = Currency,
    Percent,
    Date,
    FullDate,
    Time,
    MilitaryTime,
    Phone,
    Social
  };
  Q_ENUM(Format)

  explicit PellixEdit(QWidget* parent = nullptr);
  ~PellixEdit() override;

  Format format() const;
  void setFormat(Format format);
  double value() const;
  void setValue(double value);
  // The value exactly as the field keeps it, beside the double property.
  Extended exactValue() const;
  void setExactValue(Extended value);
  int decimals() const;
  void setDecimals(int decimals);
  int digits() const;
  void setDigits(int digits);
  bool roundValue() const;
  void setRoundValue(bool round);
  double minValue() const;
  void setMinValue(double value);
  double maxValue() const;
  void setMaxValue(double value);
  bool showZero() const;
  void setShowZero(bool show);
  bool showGray() const;
  void setShowGray(bool show);
  // Left, right or centred; the format sets it too.
  Qt::Alignment alignment() const;
  void setAlignment(Qt::Alignment alignment);
  int epoch() const;
  void setEpoch(int epoch);
  bool isReadOnly() const;
  void setReadOnly(bool readOnly);
  int maxLength() const;
  void setMaxLength(int maxLength);
  QString text() const;
  // Plain digits into a masked format fill it as typing them would:
  // "2125551234" shows as "(212)555-1234" in a Phone field.
  void setText(const QString& text);
  // Whether the user edited the text since setText or setValue, as a line
  // edit's flag; a program may set it too.
  bool isModified() const;
  void setModified(bool modified);
  // Enter moves to the next widget of the focus chain, as in a data-entry
  // form; off, it is left to the window, as a line edit leaves it.
  bool enterMovesFocus() const;
  void setEnterMovesFocus(bool moves);
  // The style's frame around the field, on by default; off, as a line edit
  // without one, for a cell of a view or a toolbar.
  bool hasFrame() const;
  void setFrame(bool frame);

  double asReal() const;
  float asSingle() const;
  double asDouble() const;
  int asShortInt() const;
  int asInteger() const;
  int asLongint() const;
  double asDate() const;
  double asTime() const;

  // Positions count characters from 0, in the text as it is shown now (a
  // numeric field's plain digits while it is edited), as a line edit's do.
  bool hasSelectedText() const;
  QString selectedText() const;
  int cursorPosition() const;
  // The caret at `position`, nothing selected; a masked field puts it on
  // the next position that takes a character, as the mouse would.
  void setCursorPosition(int position);
  // -1 when nothing is selected.
  int selectionStart() const;
  int selectionLength() const;
  // Selects `length` characters from `start` (before it, when negative),
  // clamped to the text, with the caret at the end.
  void setSelection(int start, int length);
  void deselect();

  // The menu a right click opens, for a caller to extend: Undo, Redo, Cut,
  // Copy, Paste, Delete and Select All, enabled as a line edit's are. The
  // caller owns it.
  QMenu* createStandardContextMenu();

  // The field itself, for what the properties do not reach.
  TPellix& field();

  // The content in the type a model holds for the format: the value (a
  // double) for the numeric formats, a QDate for Date and FullDate, a QTime
  // for Time and MilitaryTime, the text for the others; so QDataWidgetMapper
  // and the item delegates read and write it as they would a spin box's or
  // a date edit's. A date or time the text cannot read is a null one.
  QVariant content() const;
  void setContent(const QVariant& content);
  // The date of a Date or FullDate field, null when its text is blank or no
  // date. A date written is read back exactly until the user edits it, even
  // where the text cannot hold it all (a year of another century in a
  // two-digit year); then, without an epoch, the two digits the user typed
  // keep that date's century.
  QDate date() const;
  void setDate(QDate date);
  // The time of a Time or MilitaryTime field, null when its text is blank or
  // no time; a time written keeps its seconds until the user edits it.
  QTime time() const;
  void setTime(QTime time);
  // A minValue (maxValue) of 0 is no bound, as in the field's form
  // descriptions; these make it one: setMinAtZero(true) for "at least 0".
  bool minAtZero() const;
  void setMinAtZero(bool bound);
  bool maxAtZero() const;
  void setMaxAtZero(bool bound);
  // Whether the text can be taken as it is: a number within the limits, a
  // date or time that exists, or a blank one. A field that cannot shows it
  // with a red frame and tells assistive technology why.
  bool hasAcceptableInput() const;
  // Reads what the user typed back into the value now, without leaving the
  // field. value() and content() already give what the user typed; this
  // also stores it and signals valueChanged. A number beyond the limits is
  // refused: the field beeps, signals inputRejected and takes the nearest
  // limit, as leaving the field does.
  void interpretText();
  // Up and Down, and the wheel over the focused field, step a number by
  // singleStep (PageUp and PageDown by ten), within the limits, and a date
  // or time by the day, month, year, hour, minute or second under the
  // caret, as a spin box or a date edit does. On unless turned off.
  bool stepping() const;
  void setStepping(bool stepping);
  double singleStep() const;
  void setSingleStep(double step);
  void stepBy(int steps);
  // A Date or FullDate field with calendarPopup shows a button at its
  // right that, as Alt+Down and F4 do, opens a calendar; the date chosen is
  // written in the field's format. Off unless set.
  bool calendarPopup() const;
  void setCalendarPopup(bool popup);
  // Shown in the placeholder colour while the field is blank, focused too
  // as a line edit's is; a masked field shows its template instead while
  // it is edited.
  QString placeholderText() const;
  void setPlaceholderText(const QString& text);
  // A button at the right end, while the field holds something, that
  // clears it as the user would: a number becomes 0.
  bool isClearButtonEnabled() const;
  void setClearButtonEnabled(bool enabled);
  // The currency a Currency field shows, by its ISO 4217 code ("EUR",
  // "JPY"): CLDR's symbol for it in the field's locale() and its number of
  // decimals (none for the yen, so 1234.5 shows as "¥1,235" under en_US),
  // in the locale's own layout and separators. Empty, the default, shows
  // the locale's own currency. Reading back takes the same settings, so
  // fields of different currencies sit side by side:
  //
  //   auto* euros = new pellix::PellixEdit;
  //   euros->setFormat(pellix::PellixEdit::Currency);
  //   euros->setLocale(QLocale(QLocale::German, QLocale::Germany));
  //   euros->setCurrency("EUR");  // 1234.5 shows as "1.234,50 €"
  QString currency() const;
  void setCurrency(const QString& isoCode);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // With the caret's rectangle (ImCursorRectangle), so that an input
  // method opens its window at the caret.
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 public slots:
  void undo();
  void redo();
  void cut();
  void copy();
  void paste();
  void selectAll();
  void clear();

 signals:
  void valueChanged(double value);
  void textChanged(const QString& text);
  void textEdited(const QString& text);
  void editingFinished();
  void returnPressed();
  // The caret moved, or the selection changed, by the user or a program.
  void cursorPositionChanged(int oldPosition, int newPosition);
  void selectionChanged();
  // The field refused what the user typed or pasted, or left part of a
  // paste out, as it beeps.
  void inputRejected();
  void acceptableInputChanged(bool acceptable);

  void formatChanged(pellix::PellixEdit::Format format);
  void decimalsChanged(int decimals);
  void digitsChanged(int digits);
  void roundValueChanged(bool round);
  void minValueChanged(double value);
  void maxValueChanged(double value);
  void showZeroChanged(bool show);
  void showGrayChanged(bool show);
  void alignmentChanged(Qt::Alignment alignment);
  void epochChanged(int epoch);
  void readOnlyChanged(bool readOnly);
  void maxLengthChanged(int maxLength);
  void enterMovesFocusChanged(bool moves);
  void frameChanged(bool frame);
  void modifiedChanged(bool modified);
  void minAtZeroChanged(bool bound);
  void maxAtZeroChanged(bool bound);
  void steppingChanged(bool stepping);
  void singleStepChanged(double step);
  void calendarPopupChanged(bool popup);
  void placeholderTextChanged(const QString& text);
  void clearButtonEnabledChanged(bool enabled);
  void currencyChanged(const QString& isoCode);
  // The content (and so the date or the time) may have changed: after
  // valueChanged or textChanged.
  void contentChanged();

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void timerEvent(QTimerEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  // The frame as a line edit's: the style's frame width, sunken, read-only.
  virtual void initStyleOption(QStyleOptionFrame* option) const;

 private:
  class Peer;
  class Field;
  friend class Peer;
  friend class Field;

  // Runs `call` through the event translator as the handling of one
  // event; `byUser` when the user's input may edit the text.
  template <typename Call>
  void Deliver(bool byUser, Call call);
  // Enter with the field's request for the next control: the next widget
  // of the focus chain, or the value read back in place when there is none.
  void MoveOnFromEnter(bool forward);
  // The value read back in place, as leaving would, and the field entered
  // again; editing finishes.
  void FinishInPlace();
  // The field's font as Qt has it now.
  void TakeFont();
  // The value the user's edit stands for, within the limits.
  Extended PendingValue() const;
  // Signals a change of hasAcceptableInput and shows it.
  void ShowAcceptable();
  void PaintInvalid(QPainter& painter) const;
  // The buttons shown where their properties, the format and the text ask,
  // at the right end, the text kept clear of them.
  void PlaceButtons();
  void ShowCalendar();
  void ClearAsTheUser();
  bool Blank() const;
  void PaintPlaceholder(QPainter& painter, const QRect& line) const;
  // The field's settings as its locale() asks for now.
  void TakeLocale();
  // Where the field's line of text goes inside the style's frame `panel`,
  // as a line edit's: its contents, less the margins, centred vertically.
  QRect TextLine(const QStyleOptionFrame& panel) const;
  // Puts the field over `line`, so that it paints there and the mouse's
  // positions are its own.
  void PlaceField(const QRect& line);

  // The caret's blink; declared first so that it outlives the field.
  QBasicTimer blink_;
  std::unique_ptr<Field> field_;
  // Qt's input to the field; destroyed before the field it reaches.
  std::unique_ptr<EventTranslator> translator_;
};

}  // namespace pellix
