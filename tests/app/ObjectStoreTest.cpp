#include "app/ObjectStore.h"

#include "support/Testing.h"

namespace norvi {
namespace {

TEST(ObjectStore, ReplacesADamagedFileAndReportsAnUnusablePath)
{
    const QByteArray junk(200, 'x');
    const QString path = writeHomeFile("store", junk);

    ASSERT_TRUE(prepareObjectStore(path));
    EXPECT_THAT(contentOf(path), HasText("CREATE TABLE Item"));
    EXPECT_TRUE(isPrivate(path));
    EXPECT_EQ(contentOf(path + ".damaged"), junk);

    EXPECT_FALSE(prepareObjectStore(path + "/below-a-file"));
}

} // namespace
} // namespace norvi
