#include "tools/Screens.h"

#include "support/Desktop.h"
#include "support/Paths.h"
#include "support/Program.h"
#include "support/Testing.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>

namespace norvi::dev {

void PrintTo(const Screen& screen, std::ostream* out)
{
    *out << screen.name.toStdString();
}

namespace {

class EveryScreen : public testing::TestWithParam<Screen> {};

TEST_P(EveryScreen, OpensWithoutAQmlWarning)
{
    const QString path = QDir::home().filePath("screen.png");
    Program viewer(programPath("norvi-dev"), {"screen", GetParam().name, "--png", path});

    ASSERT_EQ(viewer.wait(), 0) << viewer.output().toStdString();
    EXPECT_THAT(viewer.output(), testing::Not(HasText(QRegularExpression("qrc:|QML [A-Z]|QQml|QQuick"))));
    const QImage picture(path);
    ASSERT_FALSE(picture.isNull());
    QImage blank = picture.copy();
    blank.fill(picture.pixelColor(0, 0));
    EXPECT_NE(picture, blank);
}

// 1440 by 900 at a scale of two leaves 720 by 450: a window that asks for more must still fit.
TEST(EveryWindow, FitsOnAScreenAtAScaleOfTwo)
{
    const QRect screen(0, 0, 1440, 900);
    for (const auto& [name, title] : {std::pair("dashboard", "Norvi"),
                                      {"journey", "Voice Milestones"},
                                      {"group-new", "New Group"},
                                      {"account-signed-out", "Norvi Account"}}) {
        Program viewer(programPath("norvi-dev"), {"screen", name}, {{"QT_SCALE_FACTOR", "2"}});
        // Found by the helpers, since the windows of the screen before may still be going while this one is
        // searched for.
        ASSERT_TRUE(desktop::waitForWindow(title)) << name;
        const QRect frame = desktop::windowFrame(desktop::findWindow(title));
        EXPECT_TRUE(screen.contains(frame))
            << name << ": " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    }
}

INSTANTIATE_TEST_SUITE_P(Dev, EveryScreen, testing::ValuesIn(allScreens()), [](const auto& test) {
    return QString(test.param.name).replace('-', '_').toStdString();
});

} // namespace

} // namespace norvi::dev
