// On a screen scaled by two, grabbed windows carry the ratio and are drawn at device resolution.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "platform/controls/Form.h"
#include "platform/qt/QtWindowSystem.h"
#include "tests/platform/qt/QtTestApplication.h"

namespace pellix {
namespace {

// Frames its client area and writes a line of text inside.
class Lettered : public TWinControl {
 public:
  explicit Lettered(TForm& form) : TWinControl(&form) {
    SetParent(&form);
    SetBounds(10, 10, 90, 30);
  }
  void Paint(Canvas& canvas) override {
    canvas.FrameRect(ClientRect(), clBlack);
    canvas.TextRect(ClientRect().Shrunk(1), 2, 2, "Wg$1", {"Courier New", -13, 0}, clBlack,
                    clWhite);
  }
};

// Whether each aligned 2 x 2 block of device pixels is of one colour, as in
// a picture drawn at half the resolution and scaled up.
bool MadeOfDoubledPixels(const QImage& image) {
  for (int y = 0; y + 1 < image.height(); y += 2) {
    for (int x = 0; x + 1 < image.width(); x += 2) {
      const QRgb p = image.pixel(x, y);
      if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p ||
          image.pixel(x + 1, y + 1) != p) {
        return false;
      }
    }
  }
  return true;
}

TEST(HiDpiTest, GrabIsAtTheDevicePixelRatioAndSharp) {
  QtApplication& app = TestApplication();
  Services services(app.Metrics(), app.GetClipboard(), &app.Windows());
  TComponent root(services);
  auto* form = new TForm(&root);
  form->SetBounds(0, 0, 120, 60);
  auto* control = new Lettered(*form);
  form->Show();
  QWidget* widget = QtWindowSystem::WidgetOf(*control);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(QtWindowSystem::WidgetOf(*form)));

  const QPixmap grab = widget->grab();
  EXPECT_EQ(grab.devicePixelRatio(), 2.0);
  const QImage image = grab.toImage();
  ASSERT_EQ(image.size(), QSize(180, 60));
  // The one-pixel frame covers two device pixels and no more.
  EXPECT_EQ(image.pixelColor(0, 30), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(1, 30), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(2, 30), QColor(Qt::white));
  // The text is drawn for the device, not scaled up from the window's size.
  EXPECT_FALSE(MadeOfDoubledPixels(image.copy(4, 4, 172, 52)));
}

}  // namespace
}  // namespace pellix
