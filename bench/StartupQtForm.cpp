// The demonstration's window built of Qt's own widgets, ended at its first paint: the peer of the
// start-up benchmark that shows what the demonstration shows.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <iterator>

#include "bench/FirstPaint.h"

namespace {

// The families the port stands in for the form's, at the form's pixel sizes.
QFont Sans(int pixels, bool bold) {
  QFont font(QStringLiteral("Liberation Sans"));
  // A size in pixels, unlike one in points, does not vary with the screen's logical DPI, so the
  // texts keep fitting the fixed coordinates below.
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// A label's place, text and look. It has no width or height, as each label takes its size from its
// text.
struct Caption {
  int left, top;
  const char* text;
  QColor color;
  int pixels;
  bool bold;
};

// A field's place, content and look; `right` chooses right alignment. The size is left out because
// the fields share one.
struct Entry {
  int left, top;
  const char* text;
  bool right;
  QColor color;
};

}  // namespace

// Widgets are placed by coordinates, without a layout. They are children of `window`, which
// deletes them when it goes out of scope, before `app`, since it was declared later.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  pellix::bench::FirstPaint done([] { QCoreApplication::exit(0); });
  app.installEventFilter(&done);
  QWidget window;
  window.setFixedSize(612, 339);
  window.setWindowTitle(QStringLiteral("Pellix Control from Varnholt"));
  // Children without a font of their own inherit this one: here the two buttons, as the labels and
  // fields set theirs.
  window.setFont(Sans(11, false));

  const QColor navy(0, 0, 128), maroon(128, 0, 0), teal(0, 128, 128), text(Qt::black);
  const Caption captions[] = {
      {8, 0,
       "Below are several examples of the TPellix control from Varnholt.  The Pellix is a new "
       "masked",
       navy, 11, true},
      {8, 16,
       "edit control that supports Text, Dates, Times, Reals, Integers, Currency, Percents, "
       "Phones, and more,",
       navy, 11, true},
      {8, 32,
       "just by changing the \"Format\" property.  It handles true Right-Justified editing "
       "without unnecessary",
       navy, 11, true},
      {8, 48,
       "resource consumption. Designed to be a data-entry powerhouse, the Pellix gets the job "
       "done!",
       navy, 11, true},
      {8, 307, "Only $25 for complete Source!  Click help for details >", maroon, 13, true},
      {8, 64,
       "Registered users will get a free upgrade to the \"DB\" version of the control when it is "
       "finished.",
       teal, 11, true},
      {48, 102, "Standard Text", text, 11, false},
      {64, 134, "Short Date", text, 11, false},
      {73, 166, "Full Date", text, 11, false},
      {46, 198, "Standard Time", text, 11, false},
      {66, 262, "US Phone", text, 11, false},
      {319, 134, "Integer Numeric", text, 11, false},
      {330, 166, "Real Numeric", text, 11, false},
      {339, 198, "Percentage", text, 11, false},
      {334, 230, "US Currency", text, 11, false},
      {306, 102, "US Social Security", text, 11, false},
      {57, 230, "Military Time", text, 11, false},
      {353, 262, "Disabled", text, 11, false},
  };
  for (const Caption& c : captions) {
    auto* label = new QLabel(QString::fromUtf8(c.text), &window);
    label->setFont(Sans(c.pixels, c.bold));
    // palette() gives a const reference, so a copy is changed and handed back. WindowText is the
    // role a QLabel draws its text in.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, c.color);
    label->setPalette(palette);
    label->move(c.left, c.top);
    // No layout sizes the label, so it must fit itself to its text, and only after setFont, on
    // which that size depends.
    label->adjustSize();
  }
  auto* bevel = new QFrame(&window);
  bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
  bevel->setGeometry(8, 88, 593, 201);
  // Siblings stack in order of creation, so the bevel would lie above the captions made before it,
  // such as the one at (48, 102) inside its area.
  bevel->lower();
  (new QPushButton(QStringLiteral("Help"), &window))->setGeometry(424, 301, 80, 30);
  auto* ok = new QPushButton(QStringLiteral("OK"), &window);
  ok->setGeometry(512, 301, 80, 30);
  ok->setDefault(true);

  QFont mono(QStringLiteral("Liberation Mono"));
  mono.setPixelSize(13);
  // The order matters: the first entry receives the focus and the last one is disabled.
  const Entry entries[] = {
      {128, 96, "Pellix Easy!", false, text},   {128, 128, "02/03/97", false, text},
      {128, 160, "02/03/1997", false, text},    {128, 192, "10:25a", false, text},
      {128, 256, "(555)555-0100", false, text}, {408, 128, "-780", true, maroon},
      {408, 160, "3.1415927", true, text},      {408, 192, "7.75%", true, text},
      {408, 224, "$150,400.00", true, text},    {408, 96, "222-33-4444", false, text},
      {128, 224, "08:00:00", false, text},      {408, 256, "$25,000.00", true, text},
  };
  QLineEdit* first = nullptr;
  for (const Entry& e : entries) {
    auto* edit = new QLineEdit(QString::fromUtf8(e.text), &window);
    edit->setFont(mono);
    edit->setAlignment(e.right ? Qt::AlignRight : Qt::AlignLeft);
    QPalette palette = edit->palette();
    // A line edit draws its content in the Text role, not WindowText. Naming no colour group sets
    // the disabled one too.
    palette.setColor(QPalette::Text, e.color);
    edit->setPalette(palette);
    edit->setGeometry(e.left, e.top, 130, 24);
    // The form's last field is disabled.
    edit->setEnabled(&e != &entries[std::size(entries) - 1]);
    if (!first) first = edit;
  }
  // The form's active control enters with its text selected.
  first->setFocus();
  // Focus given by setFocus() without a reason does not select a QLineEdit's text, so it is
  // selected here.
  first->selectAll();
  window.show();
  return QApplication::exec();
}
