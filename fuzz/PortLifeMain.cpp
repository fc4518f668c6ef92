// Starts the Qt port with a form of fields, shows and edits it, closes it and ends: the program
// scripts/valgrind.sh checks for leaks.
#include <QTimer>
#include <QtGlobal>
#include <cstdio>
#include <iterator>
#include <memory>

#include "field/Pellix.h"
#include "platform/controls/Component.h"
#include "platform/controls/Form.h"
#include "platform/qt/QtApplication.h"
#include "platform/seam/Keys.h"

int main(int argc, char** argv) {
  using namespace pellix;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QtApplication app(argc, argv);
  {
    auto root = std::make_unique<TComponent>(app.GetServices());
    auto* form = new TForm(root.get());
    form->SetBounds(0, 0, 320, 200);
    constexpr TFormat kFormats[] = {foDollar, foDate, foTime, foPhone, foText};
    TPellix* fields[std::size(kFormats)] = {};
    for (std::size_t i = 0; i < std::size(kFormats); ++i) {
      fields[i] = new TPellix(form);
      fields[i]->SetParent(form);
      fields[i]->SetTop(static_cast<int>(i) * 30);
      fields[i]->SetFormat(kFormats[i]);
      fields[i]->SetValue(1234.5L);
    }
    form->Show();
    fields[0]->SetFocus();
    for (const char c : {'7', '5', '.', '2'}) fields[0]->KeyDown(Key::None, kNoModifier, {&c, 1});
    fields[0]->KeyDown(Key::Tab, kNoModifier, "\t");
    fields[1]->KeyDown(Key::None, kNoModifier, "1");
    // A few turns of the loop: paints, the caret's timer, the focus change.
    QTimer::singleShot(200, [&app] { app.Terminate(); });
    app.Run();
    std::printf("after editing: '%s' '%s'\n", fields[0]->Text().c_str(), fields[1]->Text().c_str());
    form->Hide();
  }
  return 0;
}
