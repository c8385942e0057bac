// A child's level: the book each level plays, and level.txt in the child's
// folder read the forgiving way.
#include "children/level_choice.h"
#include "children/player_level.h"
#include "children_test_support.h"
#include "support/fakes.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zorbly {
namespace {

// Books of their own go with levels 1 to 5 only. 6 and -1 lie just past either end and, like 0,
// give the main book's stem, so a bad number never names a book such as level-6.
TEST(LevelChoice, EachLevelPlaysABookOfItsOwn) {
    EXPECT_EQ(LevelStem(0), "Zorbly");
    EXPECT_EQ(LevelStem(1), "level-1");
    EXPECT_EQ(LevelStem(5), "level-5");
    EXPECT_EQ(LevelStem(6), "Zorbly");
    EXPECT_EQ(LevelStem(-1), "Zorbly");
}

TEST(LevelChoice, LevelFileIsReadForgivinglyAndWrittenWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(ReadChildLevel(dir.path()), 0) << "no file is the book as shipped";
    const QString file = QDir(dir.path()).filePath("level.txt");
    const struct {
        const char *text;
        int level;
    } cases[] = {{"3\n", 3}, {" 5 ", 5}, {"6", 0}, {"-2", 0}, {"two", 0}, {"", 0}, {"2x", 0}};
    for (const auto &c : cases) {
        writeFile(file, c.text);
        EXPECT_EQ(ReadChildLevel(dir.path()), c.level) << '"' << c.text << '"';
    }
    EXPECT_TRUE(WriteChildLevel(dir.path(), 4));
    EXPECT_EQ(readAll(file), "4\n");
    // 7 is out of range, so the write must fail with the 4 from above still in the file.
    EXPECT_FALSE(WriteChildLevel(dir.path(), 7));
    EXPECT_EQ(ReadChildLevel(dir.path()), 4) << "a refused level leaves the old one";
    EXPECT_FALSE(WriteChildLevel(QDir(dir.path()).filePath("missing/folder"), 1));
}

// A child's level lives in their folder and never touches the settings; the
// player with no child keeps theirs in the settings.
TEST(LevelChoice, ThePlayersLevelIsTheChildsOrTheSettings) {
    QTemporaryDir child;
    ASSERT_TRUE(child.isValid());
    MemorySettingsStore settings;
    // An empty folder path stands for the player with no child.
    EXPECT_EQ(ReadPlayerLevel({}, settings), 0);
    EXPECT_EQ(ReadPlayerLevel(child.path(), settings), 0);

    EXPECT_TRUE(WritePlayerLevel(child.path(), settings, 3));
    EXPECT_EQ(readAll(QDir(child.path()).filePath("level.txt")), "3\n");
    EXPECT_EQ(ReadPlayerLevel(child.path(), settings), 3);
    EXPECT_EQ(ReadPlayerLevel({}, settings), 0);
    // Checked before the first write meant for the settings. A level of 0 read back would not by
    // itself rule out a stray write.
    EXPECT_EQ(settings.writes(), 0);

    EXPECT_TRUE(WritePlayerLevel({}, settings, 5));
    EXPECT_EQ(ReadPlayerLevel({}, settings), 5);
    // The two places now hold different levels, 3 and 5, so reading the wrong one would show.
    EXPECT_EQ(ReadPlayerLevel(child.path(), settings), 3);

    EXPECT_FALSE(WritePlayerLevel({}, settings, 6));
    EXPECT_EQ(ReadPlayerLevel({}, settings), 5);
    EXPECT_FALSE(WritePlayerLevel(QDir(child.path()).filePath("gone"), settings, 2));
}

} // namespace
} // namespace zorbly
