// Skins broken on purpose, one thing at a time, loaded by the engine and
// shown by the preview program's window of skinned controls on a skinned
// form: nothing aborts, the window keeps a normal size, memory stays modest,
// and the skin shows clamped or says what it left out. The sanitizer build
// runs this program alone (scripts/sanitize-smoke.sh).

#include "controls/Setup.h"
#include "controls/core/ScreenBounds.h"
#include "engine/sSkinProblems.h"
#include "platform/TRegistry.h"
#include "showcase/TShowcaseForm.h"
#include "skinfiles/TMemIniFile.h"
#include "skinfiles/ovSkinPack.h"
#include "skinfiles/sImageValues.h"
#include "support/ScopedProcessSettings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>
#include <zlib.h>

#include <climits>
#include <functional>
#include <string>

#include <sys/resource.h>

namespace {

// A PNG of w x h black pixels, compressed row by row: the file is small, its
// picture would be w x h x 3 bytes.
QByteArray BlankPng(int w, int h)
{
    // Appends one PNG chunk: a big-endian length counting the data only, then type and data, then
    // a CRC-32 taken over type plus data, not over the length.
    auto chunk = [](QByteArray& out, const char* type, const QByteArray& data) {
        const auto be32 = [&](quint32 v) {
            for (int shift = 24; shift >= 0; shift -= 8)
                out.append(char((v >> shift) & 0xFF));
        };
        be32(quint32(data.size()));
        const QByteArray typed = QByteArray(type) + data;
        out.append(typed);
        be32(quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
    };
    QByteArray header;
    // Width then height as big-endian 32-bit values open the IHDR data; of the five bytes after
    // them, the last three are compression, filter and interlace methods, all 0.
    for (int v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.append(char((v >> shift) & 0xFF));
    header.append("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB
    z_stream z{};
    deflateInit(&z, 9);
    // Each scanline is a filter byte 0 followed by w * 3 zero bytes, and the same row is fed h
    // times; packed is a 64 KiB buffer drained into idat after every deflate call.
    QByteArray row(1 + w * 3, '\0'), packed(1 << 16, '\0'), idat;
    for (int y = 0; y < h; ++y) {
        z.next_in = reinterpret_cast<Bytef*>(row.data());
        z.avail_in = uInt(row.size());
        // Only the last row is fed with Z_FINISH, so the stream is ended once; earlier rows let
        // zlib hold output back.
        const int flush = y + 1 == h ? Z_FINISH : Z_NO_FLUSH;
        // Repeats while deflate filled the whole buffer, as more output may be waiting, or while
        // finishing with input left.
        do {
            z.next_out = reinterpret_cast<Bytef*>(packed.data());
            z.avail_out = uInt(packed.size());
            deflate(&z, flush);
            // Keeps only the bytes deflate wrote: the buffer size minus what it left free.
            idat.append(packed.constData(), packed.size() - int(z.avail_out));
        } while (z.avail_out == 0 || (flush == Z_FINISH && z.avail_in > 0));
    }
    deflateEnd(&z);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", idat);
    chunk(png, "IEND", {});
    return png;
}

// A 24-bit BMP of w x h black pixels.
QByteArray BlankBmp(int w, int h)
{
    // BMP rows are padded to a multiple of 4 bytes: for w = 8193, 24579 bytes become 24580; for w
    // = 1800, 5400 stays as it is.
    const int stride = (w * 3 + 3) & ~3;
    // 54 bytes are the 14-byte file header and the 40-byte info header; the pixel bytes stay zero,
    // so every pixel is black.
    QByteArray bmp(54 + stride * h, '\0');
    auto put32 = [&](int at, qint32 v) {
        for (int i = 0; i < 4; ++i)
            bmp[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    bmp[0] = 'B', bmp[1] = 'M';
    // Little-endian fields at their BMP offsets: file size at 2, pixel data offset at 10, info
    // header size at 14, width at 18, positive height at 22, then 1 plane at 26 and 24 bits per
    // pixel at 28; compression at 30 stays 0.
    put32(2, qint32(bmp.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, w);
    put32(22, h);
    bmp[26] = 1, bmp[28] = 24;
    return bmp;
}

// The decimal text of the int limits; Max minus Min does not fit in an int, so sizes taken from
// such rectangles cannot be computed in int arithmetic.
const std::string Min = std::to_string(INT_MIN), Max = std::to_string(INT_MAX);

// Keys read as numbers, in every section that has one of them or may.
const char* const SectionNumbers[] = {"TRANSPARENCY", "GRADIENTPERCENT", "IMAGEPERCENT", "HOTTRANSPARENCY",
                                      "HOTGRADIENTPERCENT", "HOTIMAGEPERCENT", "GLOW", "GLOWMARGIN",
                                      "FADINGITERATIONS", "COLOR", "HOTCOLOR", "FONTCOLOR", "TCLEFT", "TCTOP",
                                      "TCRIGHT", "TCBOTTOM", "HOTFONTCOLOR", "HOTTCLEFT", "HOTTCTOP",
                                      "HOTTCRIGHT", "HOTTCBOTTOM"};
// Keys written only into GLOBALINFO.
const char* const GlobalNumbers[] = {"SHADOW1OFFSET", "SHADOW1BLUR", "SHADOW1TRANSPARENCY", "SHADOW1COLOR",
                                     "BORDERCOLOR", "BILEFT", "BIRIGHT", "BISPACE", "BIVALIGN", "BICONCLOSEGLOW",
                                     "BICONCLOSEGLOWMARGIN", "BICONMAXGLOW", "BICONMAXGLOWMARGIN", "BICONMINGLOW",
                                     "BICONMINGLOWMARGIN"};

// Every image value of one kind written anew.
void ReplaceImages(TMemIniFile& ini, TsImageValueKind kind, const std::string& value)
{
    // Classifies each current value of every section and rewrites only those of the given kind;
    // GLOBALINFO's MASTERBITMAP is kept as it is even when it classifies as that kind.
    for (const std::string& section : ini.ReadSections())
        for (const auto& [key, old] : ini.ReadSectionValues(section))
            if (ClassifyImageValue(old) == kind && !(section == "GLOBALINFO" && key == "MASTERBITMAP"))
                ini.WriteString(section, key, value);
}

// Writes every SectionNumbers key into every section already present, adding the keys a section
// lacks, then the global keys into GLOBALINFO.
void WriteNumbers(TMemIniFile& ini, const std::string& value)
{
    for (const std::string& section : ini.ReadSections())
        for (const char* key : SectionNumbers)
            ini.WriteString(section, key, value);
    for (const char* key : GlobalNumbers)
        ini.WriteString("GLOBALINFO", key, value);
}

// One way of breaking the base skin; its name is also the name of the folder the broken copy goes
// to.
struct THostileCase
{
    const char* name;
    // Edits the loaded Options.dat in memory and may write extra image files through the
    // TestFolder into the skin folder named by the third argument.
    std::function<void(TMemIniFile&, const TestFolder&, const QString&)> breakSkin;
    // An empty finding also means the preview's status message must stay empty.
    const char* finding; // a line `check` must report; "" for a skin that is only large
};

// Each case is checked by FindSkinProblems, then shown from its folder and from a package made of
// it.
const THostileCase Cases[] = {
    {"glyphs of 9999 x 9999",
     [](TMemIniFile& ini, auto&, auto&) { ReplaceImages(ini, TsImageValueKind::Glyph, "@0000@0000@9999@9999@1@0"); },
     "[GLOBALINFO] BICONCLOSE: rectangle (0, 0, 9999, 9999) lies outside the master bitmap (512 x 362)"},
    {"borders of 9999 with bands as wide",
     [](TMemIniFile& ini, auto&, auto&) {
         ReplaceImages(ini, TsImageValueKind::Border, "^0000^0000^9999^9999^9999^9999^9999^9999^1^0^0^1");
     },
     "[BUTTON] BORDERSMASK: left and right bands (9999 + 9999) are wider than the frame (512); 512 + 0 used"},
    {"image count 0 and bands wider than their frame",
     [](TMemIniFile& ini, auto&, auto&) {
         ReplaceImages(ini, TsImageValueKind::Border, "^0320^0134^0400^0174^0090^0090^0090^0090^0^1^0^1");
     },
     "[BUTTON] BORDERSMASK: image count 0"},
    {"legacy rectangles at the int limits",
     [](TMemIniFile& ini, auto&, auto&) {
         ReplaceImages(ini, TsImageValueKind::Border,
                       "# (" + Min + "," + Min + "," + Max + "," + Max + ") (" + Max + "," + Max + "," + Max + "," + Min + ")");
     },
     "lies outside the master bitmap (512 x 362)"},
    {"legacy rectangles turned inside out",
     [](TMemIniFile& ini, auto&, auto&) {
         // Right and bottom lie before left and top, and the second rectangle has a single number.
         ReplaceImages(ini, TsImageValueKind::Glyph, "# (" + Max + "," + Max + "," + Min + "," + Min + ") (" + Min + ")");
     },
     "[GLOBALINFO] BICONCLOSE: rectangle"},
    {"file images with huge counts and bands",
     [](TMemIniFile& ini, auto&, auto&) {
         ReplaceImages(ini, TsImageValueKind::File,
                       "!BUTTONGLOW.PNG!65536!40000!0!" + Max + "!" + Min + "!" + Max + "!" + Max);
     },
     "image count 65536 is more than"},
    {"two images of 8192 x 8192 and one wider than allowed",
     [](TMemIniFile& ini, const TestFolder& dir, const QString& skin) {
         // Each 8192 x 8192 picture would take 8192 x 8192 x 3 = 201,326,592 bytes decoded; BIG1
         // must be reported as left out, and the peak memory bound at the end keeps the others
         // from being decoded unnoticed.
         dir.write(skin + "/BIG1.PNG", BlankPng(8192, 8192));
         dir.write(skin + "/BIG2.PNG", BlankPng(8192, 8192));
         dir.write(skin + "/WIDE.BMP", BlankBmp(8193, 1));
         ini.WriteString("FORM", "PATTERN", "!BIG1.PNG!1!0!1");
         ini.WriteString("BUTTON", "GLOW0", "!BIG2.PNG!1!0!3");
         ini.WriteString("EDIT", "PATTERN", "!WIDE.BMP!1!0!1");
     },
     "[FORM] PATTERN: image \"BIG1.PNG\" (8192 x 8192) is left out"},
    {"check boxes and scroll bars as large as a master bitmap of 1800 x 1200",
     [](TMemIniFile& ini, const TestFolder& dir, const QString& skin) {
         // Every glyph spans the whole 1800 x 1200 master bitmap, so nothing lies outside it; this
         // case expects no finding and tests only that large, valid images keep the window size
         // and memory within bounds.
         dir.write(skin + "/HUGE.BMP", BlankBmp(1800, 1200));
         ini.WriteString("GLOBALINFO", "MASTERBITMAP", "HUGE.BMP");
         ReplaceImages(ini, TsImageValueKind::Glyph, "@0000@0000@1800@1200@1@0");
     },
     ""},
    {"every number at INT_MAX", [](TMemIniFile& ini, auto&, auto&) { WriteNumbers(ini, Max); },
     "[GLOBALINFO] SHADOW1OFFSET: 2147483647 lies outside -8192..8192; 8192 used"},
    {"every number at INT_MIN", [](TMemIniFile& ini, auto&, auto&) { WriteNumbers(ini, Min); },
     "[BUTTON] GLOWMARGIN: -2147483648 lies outside -8192..8192; -8192 used"},
};

// The preview program in a temporary program folder, its registry and window
// sockets private, with the light built-in skin unpacked as the base of every case.
class HostileSkins : public testing::Test
{
protected:
    // The folders are built before these variables, so program.path() and the others already
    // exist; the variables are set before the body, so the registry, program folder and sockets
    // point into them when Base is unpacked.
    HostileSkins()
        : programDir_("VESPIRA_PROGRAM_DIR", QFile::encodeName(program.path() + QStringLiteral("/"))),
          configDir_("XDG_CONFIG_HOME", QFile::encodeName(config.path())),
          runtimeDir_("XDG_RUNTIME_DIR", QFile::encodeName(sockets.path()))
    {
        InstallSkinBroadcast();
        // Set here and reset in the destructor.
        TRegistry::SetFileName(config.file(QStringLiteral("vespira/registry.ini")));
        program.makeDir(QStringLiteral("Skins"));
        const TResult<> unpacked = UnpackToFolder(VESPIRA_SOURCE_DIR "/data/InternalSkins/VespiraLight.vpk",
                                                  skins.file(QStringLiteral("Base")).toStdString());
        EXPECT_TRUE(unpacked) << unpacked.Error();
    }
    // After this fixture goes, the registry no longer points into its folder.
    ~HostileSkins() override { TRegistry::SetFileName(QString()); }

    // The base skin copied to a folder of the case's name and broken there.
    QString Make(const THostileCase& c)
    {
        // Copies every file of Base into a folder named after the case, loads its Options.dat,
        // lets the case break it and writes it back; returns the folder name relative to skins.
        const QString name = QString::fromLatin1(c.name);
        for (const QString& file : filesIn(skins.file(QStringLiteral("Base"))))
            skins.write(name + "/" + file, skins.read("Base/" + file));
        TMemIniFile ini;
        EXPECT_TRUE(ini.LoadFromFile(skins.file(name + "/Options.dat").toStdString()));
        c.breakSkin(ini, skins, name);
        EXPECT_TRUE(ini.UpdateFile());
        return name;
    }

    TestFolder program, config, sockets, skins;
    ScriptedDialogs dialogs;

private:
    // Declared after the folders: members are built in declaration order and destroyed in reverse,
    // so these read existing paths and are restored before the folders go.
    ScopedEnvironmentVariable programDir_, configDir_, runtimeDir_;
};

// A substring match, so a finding may be only part of a message, as in "image count 65536 is more
// than".
bool Reported(const std::vector<TsSkinProblem>& problems, const std::string& finding)
{
    for (const TsSkinProblem& p : problems)
        if (p.Message.find(finding) != std::string::npos)
            return true;
    return false;
}

// ru_maxrss is this process's peak resident size, in kilobytes on Linux; being a peak, it covers
// every case run before it.
long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

TEST_F(HostileSkins, EachBrokenSkinIsShownClampedOrWithoutItsImagesAndSaysSo)
{
    TShowcaseForm form(false);
    const QSize screen = AvailableScreenSize(&form);
    // The form gets 820 x 600, or less on a smaller available screen.
    form.resize(screen.boundedTo(QSize(820, 600)));
    form.show();
    // The window must be exposed before grabs, so the pages paint for real.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The window's layout may need more than a small screen; a skin must not add to that.
    ASSERT_TRUE(form.ShowSkin(TSkinChoice{skins.path().toStdString() + "/", "Base"}));
    // The form's size after the base skin, grown to the screen; a broken skin may not push the
    // form beyond it. With a 1024 x 768 screen and an 820 x 600 form this is 1024 x 768.
    const QSize largest = form.size().expandedTo(screen);
    for (const THostileCase& c : Cases) {
        SCOPED_TRACE(c.name);
        const QString name = Make(c);
        const TResult<std::vector<TsSkinProblem>> problems = FindSkinProblems(skins.file(name).toStdString());
        ASSERT_TRUE(problems) << problems.Error();
        // An empty finding marks a skin that is only large.
        const bool broken = *c.finding != '\0';
        if (broken)
            EXPECT_TRUE(Reported(problems.Value(), c.finding)) << "check did not report: " << c.finding;

        // Shown from the folder, then from NAMEP.vpk packed from it, chosen under the folder name
        // plus "P", e.g. "every number at INT_MAXP".
        for (const bool packed : {false, true}) {
            TSkinChoice choice{skins.path().toStdString() + "/", name.toStdString()};
            if (packed) {
                const std::string archive = skins.file(name + "P.vpk").toStdString();
                ASSERT_TRUE(PackFolder(skins.file(name).toStdString(), archive));
                choice.Name += "P";
            }
            // Even a broken skin must be shown; on failure the status message says why.
            EXPECT_TRUE(form.ShowSkin(choice)) << form.StatusMessage().toStdString();
            // The status message is empty exactly when no finding is expected: a broken skin must
            // say what it left out, a large one nothing.
            EXPECT_EQ(form.StatusMessage().isEmpty(), !broken) << form.StatusMessage().toStdString();
            // Every page is made current and grabbed so all its controls paint with the skin; the
            // picture must match the form's size.
            for (int page = 0; page < form.Pages()->count(); ++page) {
                form.Pages()->setCurrentIndex(page);
                const QImage shot = form.grab().toImage();
                EXPECT_EQ(shot.size(), form.size());
            }
            EXPECT_LE(form.width(), largest.width());
            EXPECT_LE(form.height(), largest.height());
        }
    }
#if !defined(__SANITIZE_ADDRESS__)
    // Left out under AddressSanitizer, whose shadow memory raises resident size; 200 * 1024
    // kilobytes is 200 MiB.
    EXPECT_LT(PeakKilobytes(), 200 * 1024) << "peak memory";
#endif
}
