// Damaged table files: the reader must end, whatever it is given.
#include "documents/table_commands.h"
#include "documents/table_file_reader.h"
#include "documents/table_file_writer.h"
#include "documents/table_slots.h"
#include "documents/text_files.h"
#include "documents/workspace.h"
#include "recording_views.h"
#include "sample_table.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>
#include <random>

namespace {

const QString damagedPath = QStringLiteral("damaged.tvk");

// The nodes of the table's structure, each as its parent's key, its key and its text.
QStringList nodesOf(const StructureTree &tree)
{
    QStringList nodes;
    tree.forEach([&nodes](const StructureTree::Node &node) {
        nodes << (node.parent ? node.parent->key : QString()) + '|' + node.key + '|' + node.text;
    });
    return nodes;
}

// Reads the text into an empty slot and checks that the slot holds what its outcome says:
// a table opened under its path when read, a message and no path when not, and never a
// slot or row limit out of range.
TableReadOutcome readIntoEmptySlot(const QString &text, ScopedScriptedUi &ui)
{
    Workspace &ws = workspace();
    ws.current().reset();
    ws.xslEditForms = {};
    ws.savedActiveSlot = -1;
    ui->messages.clear();
    const TableReadOutcome outcome = readTableText(damagedPath, text);
    const bool read = outcome == TableReadOutcome::Complete;
    EXPECT_EQ(ws.current().tablePath, read ? damagedPath : QString());
    EXPECT_EQ(ui->messages, read ? QStringList() : QStringList{invalidTableFileMessage(damagedPath)});
    EXPECT_TRUE(ws.savedActiveSlot == -1 || ws.slotUsed[size_t(ws.savedActiveSlot)]);
    EXPECT_TRUE(ws.current().rowLimitIndex >= 0 && ws.current().rowLimitIndex < 5 /* row limits */);
    EXPECT_TRUE(ws.uiReady);
    return outcome;
}

} // namespace

// A file cut anywhere reads as the records before the cut: each with its own value, the
// columns in their order; it opens unless the cut falls inside a record.
TEST(TableFileRobustness, EveryPrefixOfAValidFileReads)
{
    TempHome home;
    ScopedScriptedUi ui;
    buildSampleTable(home.file("people.tvk"));
    const QString text = serializeTable();
    const PropertyStore store = workspace().current().store;
    const QStringList nodes = nodesOf(workspace().current().tree);
    RecordingSlotViews views;
    int opened = 0;
    for (qsizetype length = 0; length <= text.size(); ++length) {
        opened += readIntoEmptySlot(text.left(length), ui) == TableReadOutcome::Complete;
        for (const PropertyStore::Entry &entry : workspace().current().store.entries())
            EXPECT_EQ(entry.text, store.value(entry.key)) << length;
        const QStringList read = nodesOf(workspace().current().tree);
        EXPECT_EQ(read, nodes.mid(0, read.size())) << length;
    }
    EXPECT_EQ(workspace().current().store.entries().size(), store.entries().size());
    EXPECT_EQ(nodesOf(workspace().current().tree), nodes);
    EXPECT_GT(opened, text.size() / 2);
}

TEST(TableFileRobustness, FilesWithFlippedBytesRead)
{
    TempHome home;
    ScopedScriptedUi ui;
    buildSampleTable(home.file("people.tvk"));
    const QString text = serializeTable();
    std::mt19937 random(20261209);
    std::uniform_int_distribution<qsizetype> position(0, text.size() - 1);
    std::uniform_int_distribution<int> flips(1, 6);
    // Mostly separators and digits, which steer the reader; sometimes any character.
    const QString likely = QStringLiteral("\x02\x03\x04\x05-0123456789.,Tre");
    std::uniform_int_distribution<qsizetype> likelyChar(0, likely.size() - 1);
    std::uniform_int_distribution<int> anyChar(0, 0xFFFF);
    for (int variant = 0; variant < 3000; ++variant) {
        QString damaged = text;
        for (int n = flips(random); n > 0; --n) {
            const qsizetype at = position(random);
            damaged[at] = variant % 4 == 0 ? QChar(char16_t(anyChar(random)))
                                           : likely[likelyChar(random)];
        }
        readIntoEmptySlot(damaged, ui);
    }
}

// What lacks the start of every table file (its XML path, then the property store's root
// record) is no table: said so, and nothing of it is opened.
TEST(TableFileRobustness, AFileThatIsNoTableOpensNothing)
{
    TempHome home;
    ScopedScriptedUi ui;
    std::mt19937 random(20261212);
    const QString path = home.file("junk.tvk");
    const struct {
        const char *start;
        int junk; // random bytes after it
    } files[] = {{"", 0}, {"", 5000}, {"/x.xml\x04Properties\x02x", 5000}, {"\x05/x.xml\x04", 5000}};
    for (const auto &file : files) {
        QByteArray bytes(file.start);
        for (int n = 0; n < file.junk; ++n)
            bytes += char(random() & 0xFF);
        ASSERT_TRUE(writeFileBytes(path, bytes));
        EXPECT_FALSE(openTable(path));
    }
    EXPECT_EQ(findUsedSlot(), -1);
    EXPECT_EQ(ui->messages, QStringList(4, invalidTableFileMessage(path)));
}
