#include "tools/Screens.h"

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

INSTANTIATE_TEST_SUITE_P(Dev, EveryScreen, testing::ValuesIn(allScreens()), [](const auto& test) {
    return QString(test.param.name).replace('-', '_').toStdString();
});

} // namespace

} // namespace norvi::dev
