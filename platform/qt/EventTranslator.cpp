// Qt's input to one control's widget as calls on the control: keys, input methods, mouse, menu.
#include "platform/qt/EventTranslator.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cmath>
#include <exception>

#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtConvert.h"

namespace pellix {
namespace {

// Every live translator by its widget, for Qt's accessibility to find.
QHash<const QObject*, EventTranslator*>& Translators() {
  // Created on first use, so no translator depends on the order in which static objects are set
  // up.
  static QHash<const QObject*, EventTranslator*> translators;
  return translators;
}

// Pairs a standard key with its command. Delete has no entry: it reaches the control as an
// ordinary key, and ShortcutOverride checks for it by itself.
struct DesktopKey {
  QKeySequence::StandardKey key;
  TextCommand command;
};

// The desktop's own keys for the commands, beside the control's.
constexpr std::array<DesktopKey, 6> kDesktopKeys = {{
    {QKeySequence::Undo, TextCommand::Undo},
    {QKeySequence::Redo, TextCommand::Redo},
    {QKeySequence::Cut, TextCommand::Cut},
    {QKeySequence::Copy, TextCommand::Copy},
    {QKeySequence::Paste, TextCommand::Paste},
    {QKeySequence::SelectAll, TextCommand::SelectAll},
}};

// The UTF-16 offset of character `index` of `text`, at most its length.
int Utf16Offset(const QString& text, std::size_t index) {
  // Characters outside the basic plane take two units: after one of them, index 1 is offset 2. A
  // high surrogate with nothing after it counts as one.
  int offset = 0;
  for (std::size_t i = 0; i < index && offset < text.size(); ++i) {
    offset += text.at(offset).isHighSurrogate() && offset + 1 < text.size() ? 2 : 1;
  }
  return offset;
}

}  // namespace

// The widget and the policy are held by reference and must outlive the translator. The control is
// held as a pointer so that Detach can clear it; the text may be null from the start.
EventTranslator::EventTranslator(QWidget& widget, TWinControl& control, EditableText* text,
                                 HostPolicy& policy)
    : widget_(widget), control_(&control), text_(text), policy_(policy) {
  InstallEditAccessibility();
  Translators().insert(&widget, this);
}

// Without this, Of would return a pointer to a destroyed translator if the widget's address were
// looked up again.
EventTranslator::~EventTranslator() { Translators().remove(&widget_); }

// Positions are fractional on a scaled screen; a pixel is the one the
// pointer is over.
EventTranslator::Point EventTranslator::PositionOf(const QMouseEvent& e) const {
  // Floor, not a cast, which would round towards zero: -0.5 becomes -1 and so stays outside pixel
  // 0. The origin is taken off afterwards, so 12.7 with an origin of 5 gives 7.
  const QPointF p = e.position();
  return {static_cast<int>(std::floor(p.x())) - origin_.x(),
          static_cast<int>(std::floor(p.y())) - origin_.y()};
}

EventTranslator* EventTranslator::Of(const QObject* widget) {
  return Translators().value(widget, nullptr);
}

// The entry in Translators stays until destruction, so Of still finds the translator. The cleared
// pointers are what stop the calls, and callbacks still running check them again.
void EventTranslator::Detach() {
  control_ = nullptr;
  text_ = nullptr;
}

// Accepting the event makes Qt send the key to the widget as a press instead of firing a shortcut
// of the window. Returning false leaves the event untouched.
bool EventTranslator::ShortcutOverride(QKeyEvent* e) {
  if (!text_ || !policy_.TakesDesktopKeys()) return false;
  // Typing means printable text without Ctrl or Alt. Shift+A qualifies, a Tab does not, and Ctrl+A
  // is claimed only if it matches Select All below.
  const bool typing = !e->text().isEmpty() &&
                      !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
                      e->text().at(0).isPrint();
  bool editing = e->matches(QKeySequence::Delete);
  for (const DesktopKey& k : kDesktopKeys) editing = editing || e->matches(k.key);
  if (!typing && !editing) return false;
  e->accept();
  return true;
}

void EventTranslator::KeyPress(QKeyEvent* e) {
  // Checked before the control sees the key, so where the policy takes desktop keys, their
  // commands win over what the control does with the same key.
  if (text_ && policy_.TakesDesktopKeys()) {
    for (const DesktopKey& k : kDesktopKeys) {
      if (e->matches(k.key)) {
        e->accept();
        Run(k.command);
        return;
      }
    }
  }
  // With Ctrl or Alt held a key is a command, not typing, whatever text
  // the keyboard layout gives it.
  const bool command = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
  // Ctrl+C, for one, may come with a control character as its text, which would otherwise be
  // typed.
  const QString text = command ? QString() : e->text();
  const Key key = KeyFromQt(e->key());
  if (policy_.LeavesKey(key, text)) {
    // An ignored press goes on to the parent widget, so the host can use the key itself.
    e->ignore();
    return;
  }
  e->accept();
  // A key the core does not know and that types nothing ends here, accepted but not delivered.
  if (key == Key::None && text.isEmpty()) return;
  // The policy is told before the control acts, as the delivery may change or end the window.
  policy_.KeyTaken(key);
  const Modifiers shift = ModifiersFromQt(e->modifiers());
  const std::string utf8 = ToUtf8(text);
  Deliver(true, [&](TWinControl& c) { c.KeyDown(key, shift, utf8); });
}

void EventTranslator::KeyRelease(QKeyEvent* e) {
  // A held key repeats its press alone, as the core expects.
  const Key key = KeyFromQt(e->key());
  // Only the real release is delivered; those that Qt makes up between repeats are ignored.
  if (e->isAutoRepeat() || key == Key::None) {
    e->ignore();
    return;
  }
  e->accept();
  const Modifiers shift = ModifiersFromQt(e->modifiers());
  Deliver(false, [&](TWinControl& c) { c.KeyUp(key, shift); });
}

void EventTranslator::InputMethod(QInputMethodEvent* e) {
  e->accept();
  // A commit is text without a key; the text being composed is the input
  // method's to show.
  const std::string text = ToUtf8(e->commitString());
  if (text.empty()) return;
  // Committed text arrives as a key press with no key, so it takes the same path as typing,
  // without asking LeavesKey or calling KeyTaken.
  Deliver(true, [&](TWinControl& c) { c.KeyDown(Key::None, kNoModifier, text); });
}

QVariant EventTranslator::InputMethodQuery(Qt::InputMethodQuery query) const {
  // Answered before the check for a text, so a window without one gives a definite no. The other
  // queries give an invalid value then, which lets the widget fall back on Qt's answer.
  if (query == Qt::ImEnabled) return text_ && !text_->TextReadOnly();
  if (!text_) return {};
  const QString shown = ToQString(text_->ShownText());
  switch (query) {
    case Qt::ImSurroundingText:
      return shown;
    case Qt::ImCursorRectangle:
      // Adds the origin that PositionOf takes off, turning the control's coordinates back into the
      // widget's.
      return ToQRect(text_->CaretRect()).translated(origin_);
    case Qt::ImCursorPosition:
      return Utf16Offset(shown, text_->CaretIndex());
    case Qt::ImAnchorPosition: {
      // The end of the selection away from the caret.
      const std::size_t start = text_->SelectionStart();
      const std::size_t end = start + text_->SelectionLength();
      // With a selection from 2 to 5, a caret at 2 gives 5 and a caret at 5 gives 2. Without a
      // selection both ends are the caret.
      return Utf16Offset(shown, text_->CaretIndex() == start ? end : start);
    }
    case Qt::ImCurrentSelection: {
      const int start = Utf16Offset(shown, text_->SelectionStart());
      const int end = Utf16Offset(shown, text_->SelectionStart() + text_->SelectionLength());
      return shown.mid(start, end - start);
    }
    default:
      return {};
  }
}

void EventTranslator::MousePress(QMouseEvent* e) {
  const auto button = MouseButtonFromQt(e->button());
  // A button the core has no name for is left to the parent widget.
  if (!button) {
    e->ignore();
    return;
  }
  e->accept();
  const Point p = PositionOf(*e);
  // On a text the middle button pastes and is never delivered as a middle press. On a read-only
  // text it is accepted and does nothing.
  if (*button == mbMiddle && text_) {
    PastePrimarySelection(p.x, p.y);
    return;
  }
  const Modifiers shift = ModifiersFromQt(e->modifiers());
  Deliver(true, [&](TWinControl& c) { c.MouseDown(*button, shift, p.x, p.y); });
}

void EventTranslator::MouseMove(QMouseEvent* e) {
  e->accept();
  const Point p = PositionOf(*e);
  const Modifiers shift = ModifiersFromQt(e->modifiers());
  Deliver(true, [&](TWinControl& c) { c.MouseMove(shift, p.x, p.y); });
}

void EventTranslator::MouseRelease(QMouseEvent* e) {
  const auto button = MouseButtonFromQt(e->button());
  if (!button) {
    e->ignore();
    return;
  }
  e->accept();
  // The middle button's press was the paste.
  if (*button == mbMiddle && text_) return;
  const Point p = PositionOf(*e);
  const Modifiers shift = ModifiersFromQt(e->modifiers());
  Deliver(true, [&](TWinControl& c) { c.MouseUp(*button, shift, p.x, p.y); });
}

void EventTranslator::MouseDoubleClick(QMouseEvent* e) {
  // Qt sends the double-click in place of the second press; only the left
  // button's is a double-click to the core, the others stay presses.
  if (MouseButtonFromQt(e->button()) != mbLeft) {
    // This also covers buttons unknown to the core, which MousePress ignores, and the middle
    // button, whose second press pastes again.
    MousePress(e);
    return;
  }
  e->accept();
  const Point p = PositionOf(*e);
  const Modifiers shift = ModifiersFromQt(e->modifiers());
  Deliver(true, [&](TWinControl& c) { c.DoubleClick(shift, p.x, p.y); });
}

void EventTranslator::PastePrimarySelection(int x, int y) {
  if (!text_ || text_->TextReadOnly()) return;
  // Only some platforms, such as X11, have a selection apart from the clipboard.
  if (!QGuiApplication::clipboard()->supportsSelection()) return;
  Deliver(true, [&](TWinControl& c) {
    // Must live until the paste below has run, so that the paste reads the selection and not the
    // clipboard.
    const QtClipboard::ReadingSelection selection;
    // A left click at the pointer comes first, so the control places its caret there before the
    // text arrives. Being in one delivery, an error in the click skips the paste.
    c.MouseDown(mbLeft, kNoModifier, x, y);
    c.MouseUp(mbLeft, kNoModifier, x, y);
    // The click may have destroyed the window.
    if (!text_) return;
    text_->Run(TextCommand::Paste);
  });
}

void EventTranslator::ContextMenu(QContextMenuEvent* e) {
  // With no text there is no menu to offer, so the event goes on to the parent widget.
  if (!text_ || !control_) {
    e->ignore();
    return;
  }
  e->accept();
  QMenu* menu = CreateContextMenu();
  // popup returns at once, with the menu still open, so the menu has to delete itself when it
  // closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(e->globalPos());
}

// The menu is a child of the widget, which deletes it if nothing else has. Which actions are
// enabled is settled here and not updated while it is open.
QMenu* EventTranslator::CreateContextMenu() {
  auto* menu = new QMenu(&widget_);
  menu->setObjectName(QStringLiteral("qt_edit_menu"));
  const bool showKeys = QGuiApplication::styleHints()->showShortcutsInContextMenus();
  // Qt's own translations of a line edit's menu serve ours.
  auto add = [&](const char* text, QKeySequence::StandardKey key, TextCommand command,
                 const char* name) {
    const QString label = QCoreApplication::translate("QLineEdit", text);
    // The text after a tab is shown in the shortcut column but sets no real shortcut, so the key
    // is not handled twice.
    const QString shown =
        showKeys ? label + QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText)
                 : label;
    QAction* action = menu->addAction(shown);
    action->setObjectName(QString::fromLatin1(name));
    bool enabled = text_ && text_->CanRun(command);
    if (command == TextCommand::Paste) {
      // Paste also needs text on the clipboard, which the control's own CanRun is not relied on to
      // check.
      enabled = enabled && !QGuiApplication::clipboard()->text().isEmpty();
    }
    action->setEnabled(enabled);
    // With the widget as context, the connection ends when the widget does.
    QObject::connect(action, &QAction::triggered, &widget_, [this, command] { Run(command); });
  };
  add("&Undo", QKeySequence::Undo, TextCommand::Undo, "edit-undo");
  add("&Redo", QKeySequence::Redo, TextCommand::Redo, "edit-redo");
  menu->addSeparator();
  add("Cu&t", QKeySequence::Cut, TextCommand::Cut, "edit-cut");
  add("&Copy", QKeySequence::Copy, TextCommand::Copy, "edit-copy");
  add("&Paste", QKeySequence::Paste, TextCommand::Paste, "edit-paste");
  add("Delete", QKeySequence::Delete, TextCommand::Delete, "delete");
  menu->addSeparator();
  add("Select All", QKeySequence::SelectAll, TextCommand::SelectAll, "select-all");
  return menu;
}

void EventTranslator::Run(TextCommand command) {
  // Copy is the one command delivered as not done by the user. The text is checked again inside
  // the call, in case it has gone by then.
  Deliver(command != TextCommand::Copy, [this, command](TWinControl&) {
    if (text_) text_->Run(command);
  });
}

void EventTranslator::Paint(Canvas& canvas) {
  if (!control_) return;
  // An error is kept until painting has ended: its handler may open a window, which must not
  // happen inside a paint event.
  std::exception_ptr failure;
  try {
    control_->PaintWindow(canvas);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) return;
  // Runs from the event loop, and not at all if the widget is destroyed first. Rethrowing inside
  // the policy's Deliver sends the error the same way as those from other events.
  QTimer::singleShot(0, &widget_, [this, failure] {
    if (control_) policy_.Deliver(false, [&] { std::rethrow_exception(failure); });
  });
}

void EventTranslator::Deliver(bool byUser, const std::function<void(TWinControl&)>& call) {
  if (!control_) return;
  // Keeps the call's target fixed, as the call itself may lead to Detach and clear control_.
  TWinControl& control = *control_;
  policy_.Deliver(byUser, [&] { call(control); });
  // Follows each delivered call, so changes made by the control are announced without the callers
  // having to ask.
  AnnounceChanges();
}

void EventTranslator::AnnounceChanges() {
  // The call just made may have detached the text, hence the check.
  if (text_) accessibleEvents_.Update(&widget_, *text_);
}

}  // namespace pellix
