/*
 * Tests the skin archive format and every path that writes or reads it. The archive is a magic
 * text and an entry count, followed by one record per entry: a name length, the name, the unpacked
 * size and a zlib stream. PackFolder writes such an archive from a folder's .dat, .bmp, .png and
 * .jpg files, and UnpackToFolder writes an archive's entries into a folder. TovSkinConvertor
 * unpacks from memory into OptionsData and ImageItems, and LoadPackedFile fills it from a file.
 * The helpers build input bytes, while archiveBytes, entryBytes and int32LE build the reference or
 * damaged archives that results are compared with.
 */
#include "skinfiles/ovSkinPack.h"

#include "graphics/BmpWriter.h"
#include "support/ArchiveBytes.h"
#include "support/ResultText.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <utility>

namespace {

std::string str(const QString& path) { return path.toStdString(); }

// Copies a byte vector into a QByteArray so it can be compared with file contents read through the
// test folder.
QByteArray qbytes(const std::vector<std::uint8_t>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

std::vector<std::uint8_t> stdBytes(const QByteArray& bytes) { return {bytes.begin(), bytes.end()}; }

// Fills the bytes from a generator with a fixed seed, so the same seed always gives the same
// bytes. This lets a test rebuild an entry's content later, for example randomBytes(1000, 5) in
// the compiled-in test.
QByteArray randomBytes(int size, quint32 seed)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator generator(seed);
    for (char& c : bytes)
        c = char(generator.bounded(256));
    return bytes;
}

// Text that compresses well, a few kilobytes of INI lines.
QByteArray optionsText(int bytes)
{
    // Each section carries a different number, so the text repeats enough to compress well without
    // being one line over and over. truncate then cuts it to exactly the size asked for, even in
    // the middle of a line.
    QByteArray text = "[GLOBALINFO]\r\nMASTERBITMAP=MASTER.BMP\r\n";
    for (int i = 0; text.size() < bytes; ++i)
        text += "[SECTION" + QByteArray::number(i) + "]\r\nCOLOR=" + QByteArray::number(i * 7919) + "\r\n";
    text.truncate(bytes);
    return text;
}

// Unpacks an in-memory archive with a fresh convertor. The error comes back through the out
// parameter, empty on success, and the convertor is returned either way so tests can check that a
// failure left it empty.
TovSkinConvertor unpacked(const QByteArray& archive, std::string& error)
{
    TovSkinConvertor convertor;
    convertor.Source = stdBytes(archive);
    error = ErrorOf(convertor.Unpack());
    return convertor;
}

} // namespace

TEST(ovSkinPack, FirstEntryOfAPackedSkinIsLaidOutByteForByte)
{
    TestFolder dir;
    // The files are written in an order different from the packing order that archiveBytes is
    // given below.
    const QByteArray options = optionsText(12921);
    const QByteArray master = randomBytes(3000, 1);
    const QByteArray back = randomBytes(500, 2);
    dir.write("skin/BACK.JPG", back);
    dir.write("skin/MASTER.BMP", master);
    dir.write("skin/Options.dat", options);

    // A folder path with a trailing slash is accepted.
    ASSERT_EQ(ErrorOf(PackFolder(str(dir.file("skin")) + "/", str(dir.file("skin.vpk")))), "");

    const QByteArray packed = dir.read("skin.vpk");
    // The archive starts with the magic text, the count 3 and the name length 11 (both through
    // int32LE), then the name, then the fixed bytes shown.
    const QByteArray expectedStart = QByteArray("VPak") + int32LE(3) + int32LE(11) + "Options.dat" +
                                     QByteArray::fromHex("79320000") + QByteArray::fromHex("789C");
    EXPECT_EQ(packed.left(expectedStart.size()).toHex(), expectedStart.toHex());
    // The whole file is what zlib alone gives at its default level, entry
    // after entry with no sizes and no trailer: .dat first, then .bmp, then .jpg.
    const QByteArray independent =
        archiveBytes({{"Options.dat", options}, {"MASTER.BMP", master}, {"BACK.JPG", back}});
    EXPECT_EQ(packed, independent);
}

TEST(ovSkinPack, PacksDatBmpPngJpgInThatOrderAndNothingElse)
{
    TestFolder dir;
    // Only .dat, .bmp, .png and .jpg files are packed, whatever the case of the extension. .jpeg,
    // .txt and .vpk files, a name without an extension, a hidden .bmp file and a folder named like
    // a .bmp are all left out.
    for (const char* name : {"b.png", "a.jpg", "Options.dat", "MASTER.BMP", "notes.txt", "photo.jpeg", ".hidden.bmp",
                             "Extra.DAT", "glow.Png", "noextension", "archive.vpk"})
        dir.write(QString("skin/") + name, name);
    dir.makeDir("skin/folder.bmp");

    const TResult<std::vector<std::string>> names = PackedFileNames(str(dir.file("skin")));
    ASSERT_EQ(ErrorOf(names), "");
    // Files are ordered by type first (.dat, then .bmp, .png and .jpg), and within each type they
    // come in the order shown.
    EXPECT_EQ(names.Value(), (std::vector<std::string>{"Extra.DAT", "Options.dat", "MASTER.BMP", "b.png", "glow.Png", "a.jpg"}));

    ASSERT_EQ(ErrorOf(PackFolder(str(dir.file("skin")), str(dir.file("skin.vpk")))), "");
    ASSERT_EQ(ErrorOf(UnpackToFolder(str(dir.file("skin.vpk")), str(dir.file("out")))), "");
    EXPECT_EQ(filesIn(dir.file("out")),
              (QStringList{"Extra.DAT", "MASTER.BMP", "Options.dat", "a.jpg", "b.png", "glow.Png"}));
}

TEST(ovSkinPack, AnEmptyFilePacksAsSizeZeroWithAMinimalStream)
{
    TestFolder dir;
    // An empty file still gets an entry with size 0 and a complete, non-empty zlib stream.
    dir.write("skin/Options.dat", "");

    ASSERT_EQ(ErrorOf(PackFolder(str(dir.file("skin")), str(dir.file("skin.vpk")))), "");
    const QByteArray expected = QByteArray("VPak") + int32LE(1) + int32LE(11) + "Options.dat" + int32LE(0) +
                                QByteArray::fromHex("789c030000000001");
    EXPECT_EQ(dir.read("skin.vpk").toHex(), expected.toHex());

    ASSERT_EQ(ErrorOf(UnpackToFolder(str(dir.file("skin.vpk")), str(dir.file("out")))), "");
    ASSERT_TRUE(QFileInfo::exists(dir.file("out/Options.dat")));
    EXPECT_EQ(QFileInfo(dir.file("out/Options.dat")).size(), 0);
}

TEST(ovSkinPack, AFolderWithoutSkinFilesWritesNoArchive)
{
    TestFolder dir;
    dir.write("skin/readme.txt", "text");

    // A folder with no matching files is not an error, but no archive is created. A missing folder
    // is an error.
    EXPECT_EQ(ErrorOf(PackFolder(str(dir.file("skin")), str(dir.file("skin.vpk")))), "");
    EXPECT_FALSE(QFileInfo::exists(dir.file("skin.vpk")));
    EXPECT_NE(ErrorOf(PackFolder(str(dir.file("missing")), str(dir.file("skin.vpk")))), "");
}

TEST(ovSkinPack, RoundTripOfARealSkinFolder)
{
    TestFolder dir;
    const QString skin = dir.makeDir("Blue");
    dir.write("Blue/Options.dat", optionsText(20000));
    // A real BMP, JPEG and PNG are made here, so the round trip covers actual image files rather
    // than arbitrary bytes.
    ASSERT_EQ(ErrorOf(SaveBmpFile(str(dir.file("Blue/Master.bmp")), FilledPaletteImage(500, 400, 0xFF00FF))), "");
    QImage background(320, 240, QImage::Format_RGB32);
    background.fill(QColor(30, 90, 200));
    ASSERT_TRUE(background.save(dir.file("Blue/BACK.JPG"), "JPG"));
    QImage glow(40, 30, QImage::Format_ARGB32);
    glow.fill(QColor(255, 255, 255, 128));
    ASSERT_TRUE(glow.save(dir.file("Blue/glow.png"), "PNG"));

    ASSERT_EQ(ErrorOf(PackFolder(str(skin), str(dir.file("Blue.vpk")))), "");
    ASSERT_EQ(ErrorOf(UnpackToFolder(str(dir.file("Blue.vpk")), str(dir.file("Blue unpacked")))), "");
    const QStringList names = filesIn(skin);
    ASSERT_EQ(filesIn(dir.file("Blue unpacked")), names);
    for (const QString& name : names)
        EXPECT_EQ(dir.read("Blue unpacked/" + name), dir.read("Blue/" + name)) << name.toStdString();

    TovSkinConvertor convertor;
    // true lets LoadPackedFile drop the packed bytes once they are unpacked, which is why Source
    // is empty. With false, as in LoadPackedFileKeepsOrReleasesTheSource, the bytes are kept.
    ASSERT_EQ(ErrorOf(LoadPackedFile(str(dir.file("Blue.vpk")), convertor, true)), "");
    EXPECT_TRUE(convertor.Source.empty());
    ASSERT_TRUE(convertor.OptionsData.has_value());
    EXPECT_EQ(qbytes(*convertor.OptionsData), dir.read("Blue/Options.dat"));
    // Only images are counted in ItemCount and ImageItems, because Options.dat goes to
    // OptionsData.
    EXPECT_EQ(convertor.ItemCount, 3);
    ASSERT_EQ(convertor.ImageItems.size(), 3u);
    // Items come in packing order, the bitmap first, then the png and the jpg, and only the .bmp
    // entry is flagged IsBitmap.
    const std::vector<std::pair<std::string, bool>> expected{{"Master.bmp", true}, {"glow.png", false}, {"BACK.JPG", false}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TovSkinItem& item = convertor.ImageItems[i];
        EXPECT_EQ(item.Name, expected[i].first);
        EXPECT_EQ(item.IsBitmap, expected[i].second) << item.Name;
        EXPECT_EQ(qbytes(item.Data), dir.read("Blue/" + QString::fromStdString(item.Name))) << item.Name;
    }
}

TEST(ovSkinPack, UnpackingReplacesAFileOfTheSameNameInAnyCase)
{
    TestFolder dir;
    dir.write("out/Options.dat", "old options");
    dir.write("out/master.bmp", "old master");
    dir.write("out/keep.png", "untouched");
    // Two entries differ only in case. The later one wins, so X.PNG holds "second" and no x.png is
    // left.
    dir.write("a.vpk", archiveBytes({{"Options.dat", "new options"},
                                     {"MASTER.BMP", "new master"},
                                     {"x.png", "first"},
                                     {"X.PNG", "second"}}));

    ASSERT_EQ(ErrorOf(UnpackToFolder(str(dir.file("a.vpk")), str(dir.file("out")))), "");

    // Existing files whose names differ from an entry only in case are replaced and take the
    // archive's spelling, while keep.png, which is not in the archive, stays.
    EXPECT_EQ(filesIn(dir.file("out")), (QStringList{"MASTER.BMP", "Options.dat", "X.PNG", "keep.png"}));
    EXPECT_EQ(dir.read("out/X.PNG"), "second");
    EXPECT_EQ(dir.read("out/Options.dat"), "new options");
    EXPECT_EQ(dir.read("out/MASTER.BMP"), "new master");
    EXPECT_EQ(dir.read("out/keep.png"), "untouched");
}

TEST(ovSkinPack, AFileThatIsNotAnArchiveIsNamedInTheWarningAndNothingIsWritten)
{
    TestFolder dir;
    // A wrong magic text, a magic text one byte short and an empty file are all refused as
    // non-archives, before the output folder is created.
    for (const QByteArray& content : {QByteArray("ABCD"), QByteArray("VPa"), QByteArray()}) {
        const std::string archive = str(dir.write("bad.vpk", content));
        EXPECT_EQ(ErrorOf(UnpackToFolder(archive, str(dir.file("out")))), archive + " is not packed Vespira file");
        EXPECT_FALSE(QFileInfo::exists(dir.file("out")));

        std::string error;
        const TovSkinConvertor convertor = unpacked(content, error);
        // The memory reader reports the same fault without a file name.
        EXPECT_EQ(error, "Loaded data is not packed Vespira file");
    }
}

TEST(ovSkinPack, ReadsArchivesMadeWithAnyCompressionLevel)
{
    // The level 0 entry is stored, larger than one 64 KiB read block, so the
    // next entry starts in a block the decompressor has already been given.
    const QByteArray big = randomBytes(150000, 3);
    // Each entry has its own compression level, with 1, 0, 9 and 6 mixed in one archive and an
    // empty entry among them.
    const QList<RawEntry> entries{{"Options.dat", optionsText(5000), Z_BEST_SPEED},
                                  {"big.bmp", big, Z_NO_COMPRESSION},
                                  {"empty.png", "", Z_BEST_COMPRESSION},
                                  {"Tex.JPG", randomBytes(70000, 4), 6},
                                  {"last.bmp", optionsText(300), Z_BEST_COMPRESSION}};
    TestFolder dir;
    dir.write("a.vpk", archiveBytes(entries));

    ASSERT_EQ(ErrorOf(UnpackToFolder(str(dir.file("a.vpk")), str(dir.file("out")))), "");
    for (const RawEntry& entry : entries)
        EXPECT_EQ(dir.read("out/" + entry.name), entry.content) << entry.name.toStdString();

    std::string error;
    const TovSkinConvertor convertor = unpacked(archiveBytes(entries), error);
    ASSERT_EQ(error, "");
    // The first entry becomes OptionsData and the other four become ImageItems in archive order,
    // so item i-1 holds entry i.
    EXPECT_EQ(qbytes(*convertor.OptionsData), entries[0].content);
    ASSERT_EQ(convertor.ImageItems.size(), 4u);
    EXPECT_EQ(convertor.ItemCount, 4);
    for (int i = 1; i < entries.size(); ++i)
        EXPECT_EQ(qbytes(convertor.ImageItems[i - 1].Data), entries[i].content) << entries[i].name.toStdString();
}

TEST(ovSkinPack, OptionsEntryIsFoundWhateverItsCaseAndPosition)
{
    std::string error;
    // Options.dat is found in upper case and in second place. .Bmp counts as a bitmap, while .bmpx
    // does not, though it is still kept as an image item.
    const TovSkinConvertor convertor =
        unpacked(archiveBytes({{"a.Bmp", "A"}, {"OPTIONS.DAT", "[X]"}, {"b.png", "B"}, {"c.bmpx", "C"}}), error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(qbytes(*convertor.OptionsData), "[X]");
    EXPECT_EQ(convertor.ItemCount, 3);
    ASSERT_EQ(convertor.ImageItems.size(), 3u);
    EXPECT_TRUE(convertor.ImageItems[0].IsBitmap);
    EXPECT_FALSE(convertor.ImageItems[1].IsBitmap);
    EXPECT_FALSE(convertor.ImageItems[2].IsBitmap);
}

// Archives that must be refused with a message, by both readers.
struct BadArchive
{
    const char* what;
    QByteArray bytes;
    const char* message; // a part of the message
};

std::vector<BadArchive> badArchives()
{
    // The first entry is valid, so every fault below lies in the header or in the second entry.
    const QByteArray options = entryBytes({"Options.dat", "[GLOBALINFO]"});
    // The header gives a count of 2 and is followed by the options entry, and each case appends
    // its second entry to it.
    const QByteArray head = QByteArray("VPak") + int32LE(2) + options;
    const QByteArray content = randomBytes(1000, 5);
    const QByteArray corrupt = [&] {
        QByteArray bytes = entryBytes({"a.bmp", content, Z_NO_COMPRESSION});
        // XOR with 0x55 changes one byte, so the stored data still parses and only the checksum is
        // wrong. The compiled-in test relies on this.
        bytes[bytes.size() - 2] = char(bytes[bytes.size() - 2] ^ 0x55); // inside the Adler-32
        return bytes;
    }();
    return {
        {"count beyond the file", QByteArray("VPak") + int32LE(1000) + options, "cannot hold 1000 entries"},
        {"negative count", QByteArray("VPak") + int32LE(-1), "cannot hold -1 entries"},
        {"count cut off", QByteArray("VPak") + QByteArray(2, '\0'), "count is cut off"},
        {"stream longer than U", head + entryBytes({"a.bmp", content, 6, 999}), "more than 999 bytes"},
        {"stream shorter than U", head + entryBytes({"a.bmp", content, 6, 1001}), "1000 bytes instead of 1001"},
        {"stored stream longer than U", head + entryBytes({"a.bmp", content, Z_NO_COMPRESSION, 999}),
         "more than 999 bytes"},
        {"stored stream shorter than U", head + entryBytes({"a.bmp", content, Z_NO_COMPRESSION, 1001}),
         "1000 bytes instead of 1001"},
        {"U beyond 256 MiB", head + int32LE(5) + "a.bmp" + int32LE(MaxEntrySize + 1) + zlibStream(content),
         "claims 268435457 bytes"},
        {"negative U", head + int32LE(5) + "a.bmp" + int32LE(-5) + zlibStream(content), "claims -5 bytes"},
        {"negative name length", head + int32LE(-3) + QByteArray(20, 'x'), "name length of -3"},
        {"name length beyond the file", head + int32LE(5000) + QByteArray(20, 'x'), "name length of 5000"},
        {"empty name", head + entryBytes({"", "x"}), "name length of 0"},
        {"corrupt stream", head + corrupt, "corrupt"},
        {"not zlib at all", head + int32LE(5) + "a.bmp" + int32LE(10) + QByteArray(16, 'z'), "corrupt"},
        {"second entry missing", head, "entry 2 is cut off"},
    };
}

TEST(ovSkinPack, DamagedArchivesAreRefusedByBothReaders)
{
    TestFolder dir;
    // Each damaged archive is given first to the file reader and then to the memory reader, and
    // both must name the same fault.
    for (const BadArchive& bad : badArchives()) {
        SCOPED_TRACE(bad.what);
        const std::string archive = str(dir.write("bad.vpk", bad.bytes));
        const std::string error = ErrorOf(UnpackToFolder(archive, str(dir.file("out"))));
        EXPECT_NE(error.find(archive + " is damaged"), std::string::npos) << error;
        EXPECT_NE(error.find(bad.message), std::string::npos) << error;
        // No file is left half-written under its own or a temporary name.
        for (const QString& name : filesIn(dir.file("out")))
            EXPECT_EQ(name, "Options.dat");

        std::string memoryError;
        const TovSkinConvertor convertor = unpacked(bad.bytes, memoryError);
        EXPECT_NE(memoryError.find("Packed data is damaged"), std::string::npos) << memoryError;
        EXPECT_NE(memoryError.find(bad.message), std::string::npos) << memoryError;
        // A refused in-memory unpack clears the source and every output.
        EXPECT_TRUE(convertor.ImageItems.empty() && !convertor.OptionsData && convertor.Source.empty());
    }
}

// Only the checksum is left out for a compiled-in archive: the archive whose
// fault is its checksum unpacks whole, every other fault is still refused.
TEST(ovSkinPack, CompiledInArchivesLetOnlyAWrongChecksumThrough)
{
    for (const BadArchive& bad : badArchives()) {
        SCOPED_TRACE(bad.what);
        TovSkinConvertor convertor;
        convertor.Source = stdBytes(bad.bytes);
        // CompiledIn skips the checksum checks and nothing else.
        convertor.CompiledIn = true;
        const std::string error = ErrorOf(convertor.Unpack());
        // Only the archive with the corrupt checksum passes. It gives its one image with the
        // original bytes, rebuilt here from the same seed.
        if (std::string(bad.what) != "corrupt stream") {
            EXPECT_NE(error.find(bad.message), std::string::npos) << error;
            continue;
        }
        ASSERT_EQ(error, "");
        ASSERT_EQ(convertor.ImageItems.size(), 1u);
        EXPECT_EQ(qbytes(convertor.ImageItems[0].Data), randomBytes(1000, 5));
    }
}

// A picture of one colour packs far tighter than the reservation an archive
// from disk gets; a compiled-in one is unpacked into room of its exact size.
TEST(ovSkinPack, CompiledInEntriesAreUnpackedWithoutGrowing)
{
    // One MiB of a single byte value compresses to a tiny stream, far below any reservation based
    // on the packed size.
    const QByteArray plain(1 << 20, '\x7f');
    TovSkinConvertor convertor;
    convertor.Source = stdBytes(archiveBytes({{"Options.dat", optionsText(100)}, {"a.bmp", plain}}));
    convertor.CompiledIn = true;
    ASSERT_EQ(ErrorOf(convertor.Unpack()), "");
    ASSERT_EQ(convertor.ImageItems.size(), 1u);
    EXPECT_EQ(qbytes(convertor.ImageItems[0].Data), plain);
    // A capacity equal to the size shows that the buffer was sized once from the announced size
    // and was not grown.
    EXPECT_EQ(convertor.ImageItems[0].Data.capacity(), std::size_t(plain.size()));
}

// Archives compiled into the program are written as stored blocks and read
// where they lie: every entry, of any size (one block, many, none), unpacks
// to its bytes, in room of its exact size, and the packed bytes stay where
// they were, uncopied.
TEST(ovSkinPack, StoredArchivesUnpackInPlaceToTheirEntries)
{
    TestFolder dir;
    const QList<QPair<QString, QByteArray>> files = {{"Options.dat", optionsText(3000)},
                                                     {"EMPTY.BMP", QByteArray()},
                                                     {"MASTER.BMP", randomBytes(200000, 7)},
                                                     {"glow.png", randomBytes(65535, 8)}};
    for (const auto& [name, content] : files)
        dir.write("skin/" + name, content);
    // TPackMode::Stored writes every entry uncompressed, as stored blocks.
    ASSERT_EQ(ErrorOf(PackFolder(str(dir.file("skin")), str(dir.file("skin.vpk")), TPackMode::Stored)), "");
    const std::vector<std::uint8_t> packed = stdBytes(dir.read("skin.vpk"));

    TovSkinConvertor convertor;
    // UnpackCompiled reads straight from the given bytes, marks the convertor CompiledIn and
    // leaves Source empty.
    ASSERT_EQ(ErrorOf(convertor.UnpackCompiled(packed)), "");
    EXPECT_TRUE(convertor.CompiledIn);
    EXPECT_TRUE(convertor.Source.empty());
    ASSERT_TRUE(convertor.OptionsData);
    EXPECT_EQ(qbytes(*convertor.OptionsData), files[0].second);
    ASSERT_EQ(convertor.ImageItems.size(), 3u);
    for (const TovSkinItem& item : convertor.ImageItems) {
        // Items are matched by name, because their order does not matter in this test.
        const auto file = std::find_if(files.begin(), files.end(), [&](const auto& f) { return str(f.first) == item.Name; });
        ASSERT_NE(file, files.end()) << item.Name;
        EXPECT_EQ(qbytes(item.Data), file->second) << item.Name;
        EXPECT_EQ(item.Data.capacity(), item.Data.size()) << item.Name;
    }
}

// The same archive is read alike by every reader: from memory, from its
// file, and by zlib alone (what an older reader does with it).
TEST(ovSkinPack, StoredArchivesAreReadAlikeByEveryReader)
{
    TestFolder dir;
    const QByteArray master = randomBytes(140000, 9);
    dir.write("skin/Options.dat", optionsText(500));
    dir.write("skin/MASTER.BMP", master);
    ASSERT_EQ(ErrorOf(PackFolder(str(dir.file("skin")), str(dir.file("skin.vpk")), TPackMode::Stored)), "");
    const QByteArray packed = dir.read("skin.vpk");
    // A stored pack is byte for byte what archiveBytes gives at level 0, so plain zlib can read
    // it.
    EXPECT_EQ(packed, archiveBytes({{"Options.dat", optionsText(500), Z_NO_COMPRESSION},
                                    {"MASTER.BMP", master, Z_NO_COMPRESSION}}));
    std::string error;
    const TovSkinConvertor memory = unpacked(packed, error);
    ASSERT_EQ(error, "");
    TovSkinConvertor file;
    ASSERT_EQ(ErrorOf(LoadPackedFile(str(dir.file("skin.vpk")), file, true)), "");
    // The memory reader and the file reader must give the same single image.
    for (const TovSkinConvertor* convertor : {&memory, &std::as_const(file)}) {
        ASSERT_EQ(convertor->ImageItems.size(), 1u);
        EXPECT_EQ(qbytes(convertor->ImageItems[0].Data), master);
    }
}

// Read in place, a stored archive is still checked for everything but its
// checksums: cut anywhere, it is refused, and nothing of it is kept.
TEST(ovSkinPack, EveryTruncationOfAStoredCompiledInArchiveIsAnError)
{
    const std::vector<std::uint8_t> whole = stdBytes(archiveBytes(
        {{"Options.dat", optionsText(300), Z_NO_COMPRESSION}, {"a.bmp", randomBytes(70000, 6), Z_NO_COMPRESSION}}));
    // The step is 1 within 400 bytes of either end, where the headers and the last block's end
    // lie, and 97 in between to keep the run short. For example, every length from 4 to 399 is
    // tried.
    for (std::size_t length = 4; length < whole.size(); length += length < 400 || whole.size() - length < 400 ? 1 : 97) {
        TovSkinConvertor convertor;
        // first(length) passes a prefix of the bytes as a view, without copying them.
        ASSERT_NE(ErrorOf(convertor.UnpackCompiled(std::span(whole).first(length))), "") << "cut to " << length;
        ASSERT_TRUE(convertor.ImageItems.empty() && !convertor.OptionsData);
    }
    TovSkinConvertor convertor;
    EXPECT_EQ(ErrorOf(convertor.UnpackCompiled(whole)), "");
}

TEST(ovSkinPack, EveryTruncationOfAnArchiveIsAnError)
{
    const QByteArray whole = archiveBytes({{"Options.dat", optionsText(3000)}, {"a.bmp", randomBytes(200, 6)}});
    // Every length is tried here, because this archive is small.
    for (int length = 4; length < whole.size(); ++length) {
        std::string error;
        unpacked(whole.left(length), error);
        ASSERT_NE(error, "") << "cut to " << length << " bytes";
    }
    std::string error;
    unpacked(whole, error);
    EXPECT_EQ(error, "");
}

TEST(ovSkinPack, EntryNamesWithFolderPartsAreRefusedAndNothingIsWrittenOutside)
{
    TestFolder dir;
    // The names contain a parent folder, a current folder, slashes, a backslash, an absolute path,
    // an embedded NUL and a line break.
    for (const QByteArray& name : {QByteArray("../evil.bmp"), QByteArray("sub/evil.bmp"), QByteArray("..\\evil.bmp"),
                                   QByteArray(".."), QByteArray("."), QByteArray("/tmp/evil.bmp"),
                                   QByteArray("ev\0il.bmp", 9), QByteArray("two\nlines.bmp")}) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = archiveBytes({{"Options.dat", "[A]"}, {name, "evil"}});
        const std::string archive = str(dir.write("bad.vpk", bytes));
        const std::string error = ErrorOf(UnpackToFolder(archive, str(dir.file("out"))));
        EXPECT_NE(error.find("not a plain file name"), std::string::npos) << error;
        // The message must stay on one line, even when the name holds a line break.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // The valid Options.dat that comes before the bad entry is still written, but nothing else
        // appears inside or beside out.
        EXPECT_EQ(filesIn(dir.file("out")), QStringList{"Options.dat"});
        EXPECT_EQ(filesIn(dir.path()), QStringList{"bad.vpk"});
        EXPECT_FALSE(QFileInfo::exists(dir.file("out/sub")));

        std::string memoryError;
        unpacked(bytes, memoryError);
        EXPECT_NE(memoryError.find("not a plain file name"), std::string::npos) << memoryError;
    }
}

TEST(ovSkinPack, InMemoryArchivesNeedExactlyOneOptionsEntry)
{
    // The memory reader needs exactly one options entry: an archive with none, or with two that
    // differ only in case, is refused.
    for (const auto& [entries, message] :
         std::vector<std::pair<QList<RawEntry>, std::string>>{
             {{{"a.bmp", "A"}}, "Packed data holds no Options.dat"},
             {{}, "Packed data holds no Options.dat"},
             {{{"Options.dat", "[A]"}, {"a.bmp", "A"}, {"options.DAT", "[B]"}},
              "Packed data holds Options.dat more than once"}}) {
        std::string error;
        const TovSkinConvertor convertor = unpacked(archiveBytes(entries), error);
        EXPECT_EQ(error, message);
        EXPECT_TRUE(convertor.ImageItems.empty() && !convertor.OptionsData && convertor.Source.empty());
    }
}

TEST(ovSkinPack, AFailedPackLeavesTheOldArchiveAndNoTemporaryFile)
{
    TestFolder dir;
    dir.write("skin/Options.dat", "[A]");
    dir.write("skin.vpk", "previous archive");
    // A sparse file just over the entry limit fails after the first entry was written.
    QFile huge(dir.file("skin/huge.bmp"));
    // The file is one byte over MaxEntrySize, so the limit check is the first thing it fails.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(MaxEntrySize) + 1));
    huge.close();

    // The old archive must stay intact and the partly written new one must be removed.
    const std::string error = ErrorOf(PackFolder(str(dir.file("skin")), str(dir.file("skin.vpk"))));
    EXPECT_NE(error.find("huge.bmp is larger than 256 MiB"), std::string::npos) << error;
    EXPECT_EQ(dir.read("skin.vpk"), "previous archive");
    EXPECT_EQ(filesIn(dir.path()), QStringList{"skin.vpk"});

    ASSERT_TRUE(QFile::remove(dir.file("skin/huge.bmp")));
    ASSERT_EQ(ErrorOf(PackFolder(str(dir.file("skin")), str(dir.file("skin.vpk")))), "");
    // Without the oversized file the pack succeeds and replaces the old archive.
    EXPECT_EQ(dir.read("skin.vpk"), archiveBytes({{"Options.dat", "[A]"}}));
    // A missing parent folder of the target gives a message that begins with "Cannot create".
    EXPECT_EQ(ErrorOf(PackFolder(str(dir.file("skin")), str(dir.file("missing/skin.vpk")))).find("Cannot create"), 0u);
}

TEST(ovSkinPack, AnArchiveThatWouldReplaceAFileItPacksIsRefused)
{
    TestFolder dir;
    dir.write("skin/Options.dat", "[A]");
    dir.write("skin/Master.bmp", "BM");
    // The second target reaches Options.dat through "..", so the check must see past the path's
    // spelling.
    for (const char* target : {"skin/Master.bmp", "skin/../skin/Options.dat"}) {
        const std::string error = ErrorOf(PackFolder(str(dir.file("skin")), str(dir.file(target))));
        EXPECT_NE(error.find("would replace a file of the folder"), std::string::npos) << error;
    }
    EXPECT_EQ(dir.read("skin/Options.dat"), "[A]");
    EXPECT_EQ(dir.read("skin/Master.bmp"), "BM");
    EXPECT_EQ(filesIn(dir.file("skin")), (QStringList{"Master.bmp", "Options.dat"}));
    // Any other file of the folder may take the archive.
    EXPECT_EQ(ErrorOf(PackFolder(str(dir.file("skin")), str(dir.file("skin/skin.vpk")))), "");
}

TEST(ovSkinPack, FilesWhoseNamesCouldNotBeUnpackedAreNotPacked)
{
    // Such a name is legal here but would be refused on unpacking.
    TestFolder dir;
    dir.write("skin/Options.dat", "[A]");
    // The whole pack is refused and no archive is written, rather than the file being skipped.
    dir.write("skin/back\\slash.bmp", "x");
    const std::string error = ErrorOf(PackFolder(str(dir.file("skin")), str(dir.file("skin.vpk"))));
    EXPECT_NE(error.find("the name holds a \"\\\""), std::string::npos) << error;
    EXPECT_FALSE(QFileInfo::exists(dir.file("skin.vpk")));
}

TEST(ovSkinPack, UnpackCreatesOneFolderLevelOnly)
{
    TestFolder dir;
    dir.write("a.vpk", archiveBytes({{"Options.dat", "[A]"}}));
    // A trailing slash is accepted, and the one missing last folder is created.
    EXPECT_EQ(ErrorOf(UnpackToFolder(str(dir.file("a.vpk")), str(dir.file("new")) + "/")), "");
    EXPECT_EQ(dir.read("new/Options.dat"), "[A]");
    // Two missing folder levels are refused, and neither folder is created.
    EXPECT_NE(ErrorOf(UnpackToFolder(str(dir.file("a.vpk")), str(dir.file("x/y")))), "");
    EXPECT_FALSE(QFileInfo::exists(dir.file("x")));
    EXPECT_NE(ErrorOf(UnpackToFolder(str(dir.file("missing.vpk")), str(dir.file("z")))), "");
}

TEST(ovSkinPack, LoadPackedFileKeepsOrReleasesTheSource)
{
    TestFolder dir;
    const QByteArray bytes = archiveBytes({{"Options.dat", "[A]"}, {"m.bmp", "M"}});
    dir.write("a.vpk", bytes);
    TovSkinConvertor convertor;
    // A stale item from earlier use must be dropped by the next load.
    convertor.ImageItems.push_back({"stale.bmp", true, {1, 2, 3}});

    ASSERT_EQ(ErrorOf(LoadPackedFile(str(dir.file("a.vpk")), convertor, false)), "");
    // With false, the packed bytes stay in Source.
    EXPECT_EQ(qbytes(convertor.Source), bytes);
    ASSERT_EQ(convertor.ImageItems.size(), 1u);
    EXPECT_EQ(convertor.ImageItems[0].Name, "m.bmp");

    EXPECT_NE(ErrorOf(LoadPackedFile(str(dir.file("missing.vpk")), convertor, false)), "");
    // A failed load clears everything, including the count.
    EXPECT_TRUE(convertor.ImageItems.empty() && !convertor.OptionsData && convertor.Source.empty());
    EXPECT_EQ(convertor.ItemCount, 0);
}

// A small archive must not be able to claim gigabytes: the sizes its entries
// announce are checked against the budget before anything is inflated.
TEST(ovSkinPack, UnpackingForTheLoaderStaysWithinTheSkinBudget)
{
    const QByteArray options = entryBytes({"Options.dat", "[A]"});
    // Builds an entry whose announced size is chosen freely while its stream holds only "x", so
    // any refusal must come from the size check, before anything is inflated.
    auto claiming = [](const char* name, qint32 size) {
        return int32LE(qint32(std::strlen(name))) + name + int32LE(size) + zlibStream("x");
    };
    struct Case { const char* what; QByteArray bytes; std::uint64_t budget; const char* message; };
    const Case cases[] = {
        {"entries together", QByteArray("VPak") + int32LE(3) + options + entryBytes({"a.bmp", "AAAA"}) +
                                 claiming("b.bmp", 8), 10, "is too large: with b.bmp its entries unpack to more than 10 bytes"},
        {"options file", QByteArray("VPak") + int32LE(1) + claiming("OPTIONS.DAT", 17 * 1024 * 1024), MaxSkinBytes,
         "is too large: its Options.dat has more than 16 MiB"},
    };
    TestFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TovSkinConvertor memory;
        memory.ByteBudget = c.budget;
        memory.Source = stdBytes(c.bytes);
        // Both readers give the same message, after "Packed data" from memory or after the file
        // name.
        EXPECT_EQ(ErrorOf(memory.Unpack()), "Packed data " + std::string(c.message));
        const std::string file = str(dir.write("big.vpk", c.bytes));
        TovSkinConvertor convertor;
        convertor.ByteBudget = c.budget;
        EXPECT_EQ(ErrorOf(LoadPackedFile(file, convertor, true)), file + " " + c.message);
        EXPECT_TRUE(convertor.ImageItems.empty() && !convertor.OptionsData && convertor.Source.empty());
    }
}

// Read from a file, an archive is unpacked entry by entry: what follows a
// damaged entry is never read, and the packed bytes are never held whole.
TEST(ovSkinPack, ArchiveFilesAreReadEntryByEntry)
{
    TestFolder dir;
    const QByteArray good = archiveBytes({{"Options.dat", "[A]"}, {"m.bmp", "M"}});
    const std::string file = str(dir.write("a.vpk", good));
    TovSkinConvertor convertor;
    ASSERT_EQ(ErrorOf(LoadPackedFile(file, convertor, true)), "");
    EXPECT_TRUE(convertor.Source.empty());
    ASSERT_EQ(convertor.ImageItems.size(), 1u);
    // UnpackedBytes adds up the entry sizes: 3 bytes of "[A]" plus 1 byte of "M" makes 4.
    EXPECT_EQ(convertor.UnpackedBytes, 4u);

    // Entry 1 has a name length of -7, and a megabyte of random bytes follows it.
    const QByteArray damaged = QByteArray("VPak") + int32LE(2) + int32LE(-7) + randomBytes(1 << 20, 9);
    const std::string bad = str(dir.write("bad.vpk", damaged));
    EXPECT_EQ(ErrorOf(LoadPackedFile(bad, convertor, true)), bad + " is damaged: entry 1 has a name length of -7");
}
