/*
 * Tests how the main form packs, creates, saves and extracts skins in a scripted program folder
 * that starts with the skins Aqua and Bronze. Each test starts the form with settings pointing at
 * that skins folder. It then drives the form through menu actions or direct calls and answers its
 * dialogs from queued scripted answers. Finally it checks the folders, the archive contents,
 * Options.dat values and the recorded questions and warnings. Archives are read back through the
 * same loader the program uses, so each content check covers both packing and loading.
 */
#include "MainFormFixture.h"

#include "dialogs/ovSelectSkin.h"
#include "editor/pages/TGlobalDataPages.h"
#include "skinfiles/TMemIniFile.h"
#include "skinfiles/ovSkinPack.h"
#include "support/ResultText.h"

#include <QAction>
#include <QStatusBar>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <cstring>

namespace {

using Kind = ScriptedDialogs::Kind;

// Aqua's Options.dat. Tests compare against it byte for byte to show a skin was left untouched,
// and they read VERSION 6.22 and BUTTON COLOR 1 from it as the starting values.
const QByteArray aquaOptions = "[GLOBALINFO]\r\nVERSION=6.22\r\n[BUTTON]\r\nCOLOR=1\r\n";
// The caption the folder question must carry. The first test compares the recorded question
// against it.
const QString outputQuestion = QStringLiteral("Please define a directory for automatic output of packed skins :");

class PackedSkinsTest : public MainFormTest
{
protected:
    // Aqua gets explicit options and a Master.bmp, so its archive holds two known files. Bronze is
    // left to the fixture's default content.
    PackedSkinsTest()
    {
        addSkin(QStringLiteral("Aqua"), aquaOptions);
        program.write(QStringLiteral("Skins/Aqua/Master.bmp"), "BM aqua");
        addSkin(QStringLiteral("Bronze"));
    }

    // Every test here starts through this helper, so the skins path always points at the prepared
    // folder. Extra lines such as OutputPath or Preview are appended inside the same [Options]
    // section, so each must end in CRLF.
    std::unique_ptr<TMainForm> startInSkins(const QByteArray& moreOptions = {})
    {
        writeSettings("[Options]\r\nSkinsPath=" + skinsPath().toLocal8Bit() + "\r\n" + moreOptions);
        return start();
    }

    // The files an archive holds, by name.
    static std::map<std::string, QByteArray> archiveFiles(const QString& archive)
    {
        // Loading fills the convertor with the options data and the image items. A load error
        // fails the calling test, but the map is still built from whatever was loaded, so a later
        // at() on a missing name throws.
        TovSkinConvertor convertor;
        const std::string error = ErrorOf(LoadPackedFile(archive.toStdString(), convertor, true));
        EXPECT_EQ(error, "") << archive.toStdString();
        std::map<std::string, QByteArray> files;
        // Options.dat is keyed separately because the convertor keeps it apart from the images. An
        // archive without options yields a map without that key.
        if (convertor.OptionsData)
            files["Options.dat"] = QByteArray(reinterpret_cast<const char*>(convertor.OptionsData->data()),
                                              qsizetype(convertor.OptionsData->size()));
        for (const TovSkinItem& item : convertor.ImageItems)
            files[item.Name] = QByteArray(reinterpret_cast<const char*>(item.Data.data()), qsizetype(item.Data.size()));
        return files;
    }

    QStringList filesIn(const QString& relative) const { return ::filesIn(program.file(relative)); }

    // Reads the skin's Options.dat from disk, so checks see what was published rather than the
    // form's in-memory copy.
    QByteArray options(const QString& skin) const
    {
        return program.read(QStringLiteral("Skins/") + skin + QStringLiteral("/Options.dat"));
    }

    // Collects only warning texts, in the order they were asked, so tests can count them and match
    // them by index.
    QStringList warnings() const
    {
        QStringList texts;
        for (const ScriptedDialogs::Question& question : dialogs.asked(Kind::Warning))
            texts.append(question.text);
        return texts;
    }

    // Archives made by the packer from folders outside the skins folder.
    void addPackedSkin(const QString& fileName, const QByteArray& options) const
    {
        // Packing from a temporary folder means the skins folder gets only the archive and no
        // matching unpacked folder. The Master.bmp content repeats the options text, so each
        // archive's image differs.
        TestFolder source;
        source.write(QStringLiteral("Options.dat"), options);
        source.write(QStringLiteral("Master.bmp"), "BM " + options);
        // An ASSERT inside a void helper only returns from the helper, so the calling test goes on
        // after a failed pack.
        ASSERT_EQ(ErrorOf(PackFolder(source.path().toStdString() + "/", program.file(QStringLiteral("Skins/") + fileName).toStdString())),
                  "");
    }

    // Returns "(missing)" when the section or key is absent, so a test can tell an absent key from
    // an empty one.
    static QByteArray optionsValue(const QByteArray& text, const char* section, const char* key)
    {
        TMemIniFile document;
        document.SetText(text.toStdString());
        return QByteArray::fromStdString(document.ReadString(section, key, "(missing)"));
    }
};

} // namespace

// ---- Closing a skin --------------------------------------------------------

TEST_F(PackedSkinsTest, ClosingAsksOnceForTheOutputFolderAndPacksTheSkinThere)
{
    // The output folder must exist before start. The table test below shows that a missing folder
    // is not used.
    program.makeDir(QStringLiteral("Out"));
    const auto form = startInSkins();
    // Choosing Bronze next closes Aqua, which starts the automatic pack. The folder answer is
    // queued before that switch, so the single folder question gets Out.
    chooseSkin(*form, QStringLiteral("Aqua"));
    dialogs.chooseFolder(program.file(QStringLiteral("Out")));
    chooseSkin(*form, QStringLiteral("Bronze"));

    const auto asked = dialogs.asked(Kind::SelectFolder);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front().caption, outputQuestion);
    // The chosen folder is also shown in the options page edit, and later closes read it from
    // there instead of asking.
    EXPECT_EQ(Control<QLineEdit>(*form, "DirectoryOutput")->text(), program.file(QStringLiteral("Out")));
    EXPECT_EQ(filesIn(QStringLiteral("Out")), QStringList{QStringLiteral("Aqua.vpk")});
    const auto files = archiveFiles(program.file(QStringLiteral("Out/Aqua.vpk")));
    // Exactly Options.dat and Master.bmp are packed, nothing else from the skin folder.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files.at("Options.dat"), options(QStringLiteral("Aqua")));
    EXPECT_EQ(files.at("Master.bmp"), "BM aqua");

    // The folder is known now: closing at exit packs without asking.
    form->close();
    EXPECT_EQ(dialogs.asked(Kind::SelectFolder).size(), 1u);
    // Bronze.vpk now sits beside Aqua.vpk, and the listing is sorted by name.
    EXPECT_EQ(filesIn(QStringLiteral("Out")), (QStringList{QStringLiteral("Aqua.vpk"), QStringLiteral("Bronze.vpk")}));
    // Inside the program folder, stored relative to it.
    EXPECT_EQ(settingValue("Options", "OutputPath"), "Out");
    // Warnings are joined into the failure message so that any unexpected one shows its text.
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

TEST_F(PackedSkinsTest, TheOutputFolderDecidesWhereAutomaticPacksGo)
{
    program.makeDir(QStringLiteral("Out"));
    // Each row starts a fresh form with OutputPath preset, so no folder question is asked. Rows 2
    // and 3 differ only in text: the exact skins path gives Aqua_packed.vpk, while the same path
    // with a trailing slash gives Aqua.vpk. A missing folder or a file path falls back to Skins
    // with the _packed suffix.
    const struct
    {
        QString output;
        QString archive; // below the program folder
    } cases[] = {
        {program.file(QStringLiteral("Out")), QStringLiteral("Out/Aqua.vpk")},
        {skinsPath(), QStringLiteral("Skins/Aqua_packed.vpk")},                  // the skins folder itself
        {skinsPath() + QLatin1Char('/'), QStringLiteral("Skins/Aqua.vpk")},       // same folder, other text
        {program.file(QStringLiteral("Missing")), QStringLiteral("Skins/Aqua_packed.vpk")},
        {program.file(QStringLiteral("Skins/Aqua/Master.bmp")), QStringLiteral("Skins/Aqua_packed.vpk")}, // a file
    };
    // Each archive is removed after it is checked, so the next row cannot pass on a leftover file
    // with the same name.
    for (const auto& c : cases) {
        const auto form = startInSkins("OutputPath=" + c.output.toLocal8Bit() + "\r\n");
        chooseSkin(*form, QStringLiteral("Aqua"));
        form->CloseSkin();
        EXPECT_TRUE(QFileInfo::exists(program.file(c.archive))) << c.output.toStdString();
        EXPECT_EQ(archiveFiles(program.file(c.archive)).size(), 2u) << c.output.toStdString();
        QFile::remove(program.file(c.archive));
        // After CloseSkin the form holds no document, whichever folder was used.
        EXPECT_FALSE(form->Document().Ini());
    }
    // The final checks show that every row packed only where expected and asked nothing.
    EXPECT_TRUE(dialogs.asked(Kind::SelectFolder).empty());
    EXPECT_EQ(filesIn(QStringLiteral("Out")), QStringList{});
    EXPECT_EQ(filesIn(QStringLiteral("Skins")), QStringList{});
}

TEST_F(PackedSkinsTest, ACancelledOutputQuestionPacksBesideTheSkinsAndAsksAgainNextTime)
{
    // No folder answer is queued, so the folder question is cancelled.
    const auto form = startInSkins();
    chooseSkin(*form, QStringLiteral("Aqua"));
    chooseSkin(*form, QStringLiteral("Bronze"));
    // A cancel stores nothing, so the edit stays empty and the next close must ask again.
    EXPECT_TRUE(Control<QLineEdit>(*form, "DirectoryOutput")->text().isEmpty());
    EXPECT_EQ(filesIn(QStringLiteral("Skins")), QStringList{QStringLiteral("Aqua_packed.vpk")});
    EXPECT_EQ(archiveFiles(program.file(QStringLiteral("Skins/Aqua_packed.vpk"))).at("Options.dat"),
              options(QStringLiteral("Aqua")));

    // Closing Bronze asks a second time and again packs beside the skins, giving
    // Bronze_packed.vpk.
    form->CloseSkin();
    EXPECT_EQ(dialogs.asked(Kind::SelectFolder).size(), 2u);
    EXPECT_EQ(filesIn(QStringLiteral("Skins")),
              (QStringList{QStringLiteral("Aqua_packed.vpk"), QStringLiteral("Bronze_packed.vpk")}));
}

TEST_F(PackedSkinsTest, WithoutAutoSaveClosingPacksNothingAndAsksNothing)
{
    const auto form = startInSkins();
    // Automatic packing starts checked. Unchecking it is the only change this test makes.
    EXPECT_TRUE(Control<QCheckBox>(*form, "CheckAutoPack")->isChecked());
    Control<QCheckBox>(*form, "CheckAutoPack")->setChecked(false);
    chooseSkin(*form, QStringLiteral("Aqua"));
    chooseSkin(*form, QStringLiteral("Bronze"));
    form->close();
    // No dialog of any kind was shown, not just no folder question.
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(filesIn(QStringLiteral("Skins")), QStringList{});
    // Not a stored setting: it is checked again at the next start.
    EXPECT_TRUE(Control<QCheckBox>(*startInSkins(), "CheckAutoPack")->isChecked());
}

TEST_F(PackedSkinsTest, ClosingWithoutAnOpenSkinDoesNothing)
{
    // Out is never created here, so any pack would fall back to Skins, which is why Skins is the
    // folder checked.
    const auto form = startInSkins("OutputPath=" + program.file(QStringLiteral("Out")).toLocal8Bit() + "\r\n");
    form->CloseSkin();
    form->close();
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(filesIn(QStringLiteral("Skins")), QStringList{});
}

TEST_F(PackedSkinsTest, AFailedAutomaticPackWarnsAndLeavesTheOldArchiveAsItWas)
{
    // An existing archive with known bytes shows that a failed pack neither truncates nor replaces
    // it.
    program.write(QStringLiteral("Out/Aqua.vpk"), "old archive");
    const auto form = startInSkins("OutputPath=" + program.file(QStringLiteral("Out")).toLocal8Bit() + "\r\n");
    // Autoset is off, so this close does not stamp a version into Options.dat, as the autoset test
    // shows it would.
    form->GlobalPages().CommonVersionCheck->setChecked(false);
    chooseSkin(*form, QStringLiteral("Aqua"));
    {
        // The limit object lives only for this block, so it covers the CloseSkin call and not the
        // reads below.
        FileSizeLimit fullDisk(16);
        form->CloseSkin();
    }
    EXPECT_EQ(program.read(QStringLiteral("Out/Aqua.vpk")), "old archive");
    // No temporary or partial file is left next to the old archive.
    EXPECT_EQ(filesIn(QStringLiteral("Out")), QStringList{QStringLiteral("Aqua.vpk")});
    ASSERT_EQ(warnings().size(), 1);
    // The warning names the archive that could not be written.
    EXPECT_TRUE(warnings().front().contains(QStringLiteral("Aqua.vpk"))) << warnings().front().toStdString();
}

TEST_F(PackedSkinsTest, AutosetStampsTheVersionBoxIntoTheSkinBeforeItIsPacked)
{
    // The output is the skins path itself, so Aqua's archive is Skins/Aqua_packed.vpk, as read
    // below.
    const auto form = startInSkins("OutputPath=" + skinsPath().toLocal8Bit() + "\r\n");
    QCheckBox* autoset = form->GlobalPages().CommonVersionCheck;
    QDoubleSpinBox* version = form->GlobalPages().EditVersion;
    chooseSkin(*form, QStringLiteral("Aqua"));
    // Autoset is turned on after Aqua is opened. The box's value at close time, 6.3, is what gets
    // stamped.
    autoset->setChecked(true);
    version->setValue(6.3);
    form->CloseSkin();
    // VERSION goes from 6.22 to 6.3 both in the folder and in the archive, so the stamp is written
    // before packing.
    EXPECT_EQ(optionsValue(options(QStringLiteral("Aqua")), "GLOBALINFO", "VERSION"), "6.3");
    EXPECT_EQ(optionsValue(archiveFiles(program.file(QStringLiteral("Skins/Aqua_packed.vpk"))).at("Options.dat"),
                           "GLOBALINFO", "VERSION"),
              "6.3");

    // With autoset off, Bronze's VERSION reads 6.22, not the box's 7.5.
    autoset->setChecked(false);
    chooseSkin(*form, QStringLiteral("Bronze"));
    version->setValue(7.5);
    form->CloseSkin();
    EXPECT_EQ(optionsValue(options(QStringLiteral("Bronze")), "GLOBALINFO", "VERSION"), "6.22");
}

// ---- Make new skin ---------------------------------------------------------

TEST_F(PackedSkinsTest, ANewSkinIsOpenedWithoutAMasterBitmapNobodyUses)
{
    const auto form = startInSkins("Preview=1\r\n");
    chooseSkin(*form, QStringLiteral("Aqua"));
    // The name answer is queued before the menu action, because the question is asked during
    // trigger().
    dialogs.answerInput(QStringLiteral("Fresh"));
    Control<QAction>(*form, "Makenewskin1")->trigger();

    const auto asked = dialogs.asked(Kind::InputQuery);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front().caption, QStringLiteral("Name of skin"));
    EXPECT_EQ(asked.front().text, QStringLiteral("Please enter name of new skin :"));
    // The question offers an empty name to start with.
    EXPECT_EQ(asked.front().value, QString());

    // The designer chooses the master bitmap; no blank one is written (and packed).
    EXPECT_EQ(filesIn(QStringLiteral("Skins/Fresh")), QStringList{QStringLiteral("Options.dat")});

    const QByteArray written = options(QStringLiteral("Fresh"));
    // MASTERBITMAP must be absent altogether, not merely empty.
    EXPECT_EQ(optionsValue(written, "GLOBALINFO", "MASTERBITMAP"), "(missing)");
    EXPECT_EQ(optionsValue(written, "GLOBALINFO", "VERSION"), "6.22");
    EXPECT_EQ(form->CurrentSkinName, QStringLiteral("Fresh"));
    // The making flag is back to false once the new skin is open.
    EXPECT_FALSE(form->Document().NewSkinMaking);
    EXPECT_EQ(form->windowTitle(), form->BaseCaption + QStringLiteral(" - Fresh"));
    // Exactly one skin menu item is checked, and it is the new one.
    QStringList checked;
    for (QAction* item : form->SkinMenuItems()) {
        if (item->isChecked())
            checked.append(TMainForm::SkinNameOf(item));
    }
    EXPECT_EQ(checked, QStringList{QStringLiteral("Fresh")});
    // The new name is recorded as SkinName, just as for a chosen skin.
    EXPECT_TRUE(registry().contains("SkinName=Fresh"));
    // The skin open before was not closed: nothing was packed.
    EXPECT_TRUE(dialogs.asked(Kind::SelectFolder).empty());
    EXPECT_EQ(filesIn(QStringLiteral("Skins")), QStringList{});
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

TEST_F(PackedSkinsTest, ANewSkinHoldsEveryStandardSectionOfSectionsIni)
{
    // Sections.ini mixes real sections with "[- Buttons]" and "[PANEL-X]". Neither dashed name is
    // expected in the result, while BUTTON, EDIT and CHECKBOX keep the file's order after
    // GLOBALINFO.
    program.write(QStringLiteral("Sections.ini"),
                  "[- Buttons]\r\nCount=1\r\nItem0=BUTTON\r\n[BUTTON]\r\nInfo=Buttons\r\n[EDIT]\r\n[PANEL-X]\r\n"
                  "[CHECKBOX]\r\nInfo=Check boxes\r\n");
    const auto form = startInSkins();
    chooseSkin(*form, QStringLiteral("Bronze"));
    dialogs.answerInput(QStringLiteral("Fresh"));
    form->MakeNewSkin();

    TMemIniFile document;
    document.SetText(options(QStringLiteral("Fresh")).toStdString());
    EXPECT_EQ(document.ReadSections(), (std::vector<std::string>{"GLOBALINFO", "BUTTON", "EDIT", "CHECKBOX"}));
    // Each standard section gets the single entry BORDERSMASK=N/A, whatever Info lines the
    // template had.
    for (const char* section : {"BUTTON", "EDIT", "CHECKBOX"})
        EXPECT_EQ(document.ReadSectionValues(section), (std::vector<std::pair<std::string, std::string>>{{"BORDERSMASK", "N/A"}}));
    // The on-screen section list is sorted by name, unlike the file order checked above.
    EXPECT_EQ(sectionEntries(*form), (QStringList{QStringLiteral("BUTTON"), QStringLiteral("CHECKBOX"), QStringLiteral("EDIT")}));
    // No section is reported missing for a skin built from the template.
    EXPECT_EQ(Control<QListWidget>(*form, "ListBoxMissedSections")->count(), 0);
}

TEST_F(PackedSkinsTest, WithoutSectionsIniANewSkinHoldsOnlyItsVersion)
{
    const auto form = startInSkins();
    dialogs.answerInput(QStringLiteral("Fresh"));
    form->MakeNewSkin();
    // Without Sections.ini the file holds only GLOBALINFO with VERSION 6.22, compared in its
    // written form.
    EXPECT_EQ(options(QStringLiteral("Fresh")), asWritten("[GLOBALINFO]\r\nVERSION=6.22\r\n"));
    EXPECT_EQ(form->CurrentSkinName, QStringLiteral("Fresh"));
}

TEST_F(PackedSkinsTest, AnExistingFolderWithoutOptionsIsReusedAndKeepsItsMasterBitmap)
{
    // The folder has an upper-case MASTER.BMP but no options file. It still counts as free for the
    // new skin, and its file is kept byte for byte.
    program.write(QStringLiteral("Skins/Draft/MASTER.BMP"), "BM drawn by hand");
    const auto form = startInSkins();
    dialogs.answerInput(QStringLiteral("Draft"));
    form->MakeNewSkin();
    EXPECT_EQ(filesIn(QStringLiteral("Skins/Draft")), (QStringList{QStringLiteral("MASTER.BMP"), QStringLiteral("Options.dat")}));
    EXPECT_EQ(program.read(QStringLiteral("Skins/Draft/MASTER.BMP")), "BM drawn by hand");
}

TEST_F(PackedSkinsTest, TheNameOfAnExistingSkinIsAskedForAgain)
{
    // Upper's options file is named in upper case, yet it still makes Upper an existing skin.
    program.write(QStringLiteral("Skins/Upper/OPTIONS.DAT"), "[GLOBALINFO]\r\n");
    const auto form = startInSkins();
    dialogs.answerInput(QStringLiteral("Aqua"));
    dialogs.answerInput(QStringLiteral("Upper"));
    dialogs.answerInput(QStringLiteral("Coral"));
    // Three answers are queued: Aqua and Upper are refused in turn, and Coral is accepted.
    form->MakeNewSkin();

    const auto asked = dialogs.asked(Kind::InputQuery);
    ASSERT_EQ(asked.size(), 3u);
    // Each repeated question names the refused name and offers it as the starting value.
    EXPECT_EQ(asked[1].text, QStringLiteral("Please enter other name for skin ('Aqua' is exists already) :"));
    EXPECT_EQ(asked[1].value, QStringLiteral("Aqua"));
    EXPECT_EQ(asked[2].text, QStringLiteral("Please enter other name for skin ('Upper' is exists already) :"));
    EXPECT_EQ(asked[2].value, QStringLiteral("Upper"));
    EXPECT_EQ(form->CurrentSkinName, QStringLiteral("Coral"));
    // The skins whose names were refused are untouched.
    EXPECT_EQ(options(QStringLiteral("Aqua")), aquaOptions);
    EXPECT_EQ(program.read(QStringLiteral("Skins/Upper/OPTIONS.DAT")), "[GLOBALINFO]\r\n");
}

TEST_F(PackedSkinsTest, NamesThatAreNoPlainFolderNamesAreRefusedAndNothingIsWrittenOutside)
{
    const auto form = startInSkins();
    // Hidden entries are listed too, so any new entry in the program folder would be seen.
    const auto entries = [](const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    };
    const QStringList programBefore = entries(program.path());
    // The refused names are an empty name, the dot names, a parent path, a subpath and a
    // backslash. Each must give one warning and one more question.
    const QStringList refused = {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("../Escaped"),
                                 QStringLiteral("Deep/Skin"), QStringLiteral("Back\\Slash")};
    for (const QString& name : refused)
        dialogs.answerInput(name);
    form->MakeNewSkin(); // the last question is cancelled

    // Six refused names plus the final unanswered question make seven questions.
    EXPECT_EQ(dialogs.asked(Kind::InputQuery).size(), std::size_t(refused.size() + 1));
    EXPECT_EQ(warnings().size(), refused.size());
    EXPECT_EQ(entries(program.path()), programBefore);
    // Skins still holds only Aqua and Bronze.
    EXPECT_EQ(entries(skinsPath()), (QStringList{QStringLiteral("Aqua"), QStringLiteral("Bronze")}));
    EXPECT_FALSE(form->Document().NewSkinMaking);
}

TEST_F(PackedSkinsTest, CancellingTheNameKeepsTheOpenSkinPublishingItsEdits)
{
    const auto form = startInSkins();
    chooseSkin(*form, QStringLiteral("Aqua"));
    // No answer is queued, so the name question is cancelled.
    form->MakeNewSkin();
    EXPECT_FALSE(form->Document().NewSkinMaking);
    EXPECT_EQ(form->CurrentSkinName, QStringLiteral("Aqua"));
    EXPECT_EQ(QDir(skinsPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), (QStringList{QStringLiteral("Aqua"), QStringLiteral("Bronze")}));

    // An edit made after the cancel is published straight into Aqua's Options.dat by Changed(),
    // which shows Aqua is still the live document.
    form->Document().Ini()->WriteString("BUTTON", "COLOR", "7");
    form->Document().Changed();
    EXPECT_EQ(optionsValue(options(QStringLiteral("Aqua")), "BUTTON", "COLOR"), "7");
}

TEST_F(PackedSkinsTest, AMissingSkinsFolderGivesAWarningAndNoSkin)
{
    // The skins path points at a folder that does not exist.
    writeSettings("[Options]\r\nSkinsPath=" + program.file(QStringLiteral("Gone")).toLocal8Bit() + "\r\n");
    const auto form = start();
    dialogs.answerInput(QStringLiteral("Fresh"));
    form->MakeNewSkin();
    ASSERT_EQ(warnings().size(), 1);
    // The warning names the folder it would have made, Gone/Fresh, and Gone itself is not created.
    EXPECT_TRUE(warnings().front().contains(program.file(QStringLiteral("Gone/Fresh"))));
    EXPECT_FALSE(QFileInfo::exists(program.file(QStringLiteral("Gone"))));
    EXPECT_FALSE(form->Document().Ini());
    EXPECT_FALSE(form->Document().NewSkinMaking);
}

// ---- Save as packed --------------------------------------------------------

TEST_F(PackedSkinsTest, SaveAsPackedWritesTheSkinAsEditedIntoTheChosenFile)
{
    const auto form = startInSkins();
    // The action stays disabled until a skin is open.
    EXPECT_FALSE(Control<QAction>(*form, "Saveaspacked1")->isEnabled());
    chooseSkin(*form, QStringLiteral("Aqua"));
    EXPECT_TRUE(Control<QAction>(*form, "Saveaspacked1")->isEnabled());
    form->Document().Ini()->WriteString("BUTTON", "COLOR", "9"); // not published yet
    const QString archive = program.file(QStringLiteral("Saved.vpk"));
    // The save dialog's answer is queued before the action is triggered.
    dialogs.chooseFile(archive);
    Control<QAction>(*form, "Saveaspacked1")->trigger();

    const auto asked = dialogs.asked(Kind::SaveFile);
    ASSERT_EQ(asked.size(), 1u);
    // The save dialog starts in the skins folder, offers the skin name with .vpk, and asks before
    // overwriting.
    EXPECT_EQ(asked.front().file.InitialDir, skinsPath());
    EXPECT_EQ(asked.front().file.FileName, QStringLiteral("Aqua.vpk"));
    EXPECT_EQ(asked.front().file.Filter, QStringLiteral("Vespira files|*.vpk|All files|*.*"));
    EXPECT_TRUE(asked.front().file.OverwritePrompt);
    // Saving first publishes the pending edit to Options.dat, so the archive matches the file on
    // disk, COLOR 9 included.
    EXPECT_EQ(optionsValue(options(QStringLiteral("Aqua")), "BUTTON", "COLOR"), "9");
    const auto files = archiveFiles(archive);
    EXPECT_EQ(files.at("Options.dat"), options(QStringLiteral("Aqua")));
    EXPECT_EQ(files.at("Master.bmp"), "BM aqua");
    // The skin stays open under its own name after saving.
    EXPECT_EQ(form->CurrentSkinName, QStringLiteral("Aqua"));
    EXPECT_TRUE(form->Document().Ini());
    EXPECT_EQ(form->statusBar()->currentMessage(), QStringLiteral("Saved \"Aqua\" as ") + archive);
}

TEST_F(PackedSkinsTest, CancellingSaveAsPackedWritesNothing)
{
    const auto form = startInSkins();
    chooseSkin(*form, QStringLiteral("Aqua"));
    form->Document().Ini()->WriteString("BUTTON", "COLOR", "9");
    // No file answer is queued, so the save dialog is cancelled.
    form->SaveAsPacked();
    // The pending COLOR 9 was not published, so cancelling writes neither the options file nor an
    // archive.
    EXPECT_EQ(optionsValue(options(QStringLiteral("Aqua")), "BUTTON", "COLOR"), "1");
    EXPECT_EQ(QDir(program.path()).entryList(QStringList{QStringLiteral("*.vpk")}, QDir::Files), QStringList{});
}

TEST_F(PackedSkinsTest, SaveAsPackedIntoAMissingFolderWarnsAndWritesNothing)
{
    const auto form = startInSkins();
    chooseSkin(*form, QStringLiteral("Aqua"));
    // The chosen file lies in a folder that does not exist, and that folder is not created.
    dialogs.chooseFile(program.file(QStringLiteral("Missing/Saved.vpk")));
    form->SaveAsPacked();
    ASSERT_EQ(warnings().size(), 1);
    EXPECT_TRUE(warnings().front().contains(QStringLiteral("Saved.vpk"))) << warnings().front().toStdString();
    EXPECT_FALSE(QFileInfo::exists(program.file(QStringLiteral("Missing"))));
}

TEST_F(PackedSkinsTest, ASkinThatCannotBeWrittenIsNotSavedAsPacked)
{
    const auto form = startInSkins();
    chooseSkin(*form, QStringLiteral("Aqua"));
    // A 200-character value makes sure Options.dat cannot fit under FileSizeLimit(100) below, so
    // publishing it fails.
    form->Document().Ini()->WriteString("BUTTON", "DESCRIPTION", std::string(200, 'x'));
    dialogs.chooseFile(program.file(QStringLiteral("Saved.vpk")));
    {
        FileSizeLimit fullDisk(100);
        form->SaveAsPacked();
    }
    ASSERT_EQ(warnings().size(), 1);
    // The warning names the options file, not the archive, and no archive is created: the failed
    // publish stops the save.
    EXPECT_TRUE(warnings().front().contains(QStringLiteral("Aqua/Options.dat"))) << warnings().front().toStdString();
    EXPECT_FALSE(QFileInfo::exists(program.file(QStringLiteral("Saved.vpk"))));
}

// ---- Extract packed skin ---------------------------------------------------

TEST_F(PackedSkinsTest, ExtractingListsOnlyPackedSkinsAndUnpacksTheChosenOne)
{
    // Two archives are added. The unpacked Aqua and Bronze folders must not appear in the list.
    addPackedSkin(QStringLiteral("Cedar.vpk"), "[GLOBALINFO]\r\nAUTHOR=C\r\n");
    addPackedSkin(QStringLiteral("Dune.vpk"), "[GLOBALINFO]\r\nAUTHOR=D\r\n");
    const auto form = startInSkins();
    // Menu names are taken before extraction, to show that Dune unpacked is added by it.
    const QStringList menuBefore = skinMenuNames(*form);
    EXPECT_TRUE(Control<QAction>(*form, "Extraskin1")->isEnabled());
    QStringList listed;
    // The selection window is driven when it opens. It must start at the skins path, its list is
    // recorded, row 1 (Dune, after Cedar) is chosen, and the first button confirms.
    dialogs.driveWindow([&](QDialog& window) {
        auto& select = dynamic_cast<TFormSkinSelect&>(window);
        EXPECT_EQ(select.sDirectoryEdit1->text(), skinsPath());
        for (int row = 0; row < select.sListBox1->count(); ++row)
            listed.append(select.sListBox1->item(row)->text());
        select.sListBox1->setCurrentRow(1);
        QTest::mouseClick(select.sBitBtn1, Qt::LeftButton);
    });
    Control<QAction>(*form, "Extraskin1")->trigger();

    EXPECT_EQ(listed, (QStringList{QStringLiteral("Cedar"), QStringLiteral("Dune")}));
    // Extraction goes into a new folder named after the skin with " unpacked" appended.
    EXPECT_EQ(filesIn(QStringLiteral("Skins/Dune unpacked")), (QStringList{QStringLiteral("Master.bmp"), QStringLiteral("Options.dat")}));
    EXPECT_EQ(program.read(QStringLiteral("Skins/Dune unpacked/Options.dat")), "[GLOBALINFO]\r\nAUTHOR=D\r\n");
    EXPECT_FALSE(QFileInfo::exists(program.file(QStringLiteral("Skins/Cedar unpacked"))));
    // Not opened, but listed among the unpacked skins at once, and said.
    EXPECT_FALSE(form->Document().Ini());
    EXPECT_FALSE(menuBefore.contains(QStringLiteral("Dune unpacked")));
    EXPECT_TRUE(skinMenuNames(*form).contains(QStringLiteral("Dune unpacked")));
    EXPECT_EQ(form->statusBar()->currentMessage(),
              QStringLiteral("Extracted \"Dune\" into ") + skinsPath() + QStringLiteral("/Dune unpacked"));
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

TEST_F(PackedSkinsTest, ExtractingFromAnotherFolderUnpacksThere)
{
    // The archive is packed into a folder other than Skins. Typing that folder into the window
    // makes both the listing and the extraction use it.
    TestFolder elsewhere;
    TestFolder source;
    source.write(QStringLiteral("Options.dat"), "[GLOBALINFO]\r\n");
    ASSERT_EQ(ErrorOf(PackFolder(source.path().toStdString() + "/", elsewhere.file(QStringLiteral("Far.vpk")).toStdString())), "");
    const auto form = startInSkins();
    dialogs.driveWindow([&](QDialog& window) {
        auto& select = dynamic_cast<TFormSkinSelect&>(window);
        select.sDirectoryEdit1->setText(elsewhere.path());
        select.sListBox1->setCurrentRow(0);
        select.sBitBtn1->click();
    });
    form->ExtractPackedSkins();
    // The unpacked folder is created inside that other folder.
    EXPECT_EQ(readFileBytes(elsewhere.file(QStringLiteral("Far unpacked/Options.dat"))), "[GLOBALINFO]\r\n");
}

TEST_F(PackedSkinsTest, ExtractionProblemsAreWarnedAboutAndLeaveNoFolder)
{
    addPackedSkin(QStringLiteral("Elm.old.vpk"), "[GLOBALINFO]\r\n");   // listed as "Elm", looked for as Elm.vpk
    // A .vpk file whose content is not a packed skin.
    program.write(QStringLiteral("Skins/Fake.vpk"), "PK\x03\x04 not ours");
    // A file that is not a packed skin is already reported by the preview's
    // skin manager when it is clicked, then by the extraction.
    const struct
    {
        // Each case names the list entry to pick and the text parts expected in its new warnings,
        // in order.
        QString listed;
        QStringList warningParts;
    } cases[] = {
        {QStringLiteral("Elm"), {QStringLiteral("Elm.vpk")}},
        {QStringLiteral("Fake"),
         {QStringLiteral("Loaded data is not packed Vespira file"), QStringLiteral("Fake.vpk is not packed Vespira file")}},
    };
    const auto form = startInSkins();
    for (const auto& c : cases) {
        // Only the warnings added during this case are compared, counted from the total taken
        // before it.
        const qsizetype before = warnings().size();
        dialogs.driveWindow([&](QDialog& window) {
            auto& select = dynamic_cast<TFormSkinSelect&>(window);
            const QList<QListWidgetItem*> found = select.sListBox1->findItems(c.listed, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            select.sListBox1->setCurrentItem(found.front());
            select.sBitBtn1->click();
        });
        form->ExtractPackedSkins();
        const QStringList warned = warnings().mid(before);
        ASSERT_EQ(warned.size(), c.warningParts.size()) << warned.join('\n').toStdString();
        for (qsizetype i = 0; i < warned.size(); ++i)
            EXPECT_TRUE(warned[i].contains(c.warningParts[i])) << warned[i].toStdString();
        // Neither failure leaves an unpacked folder behind.
        EXPECT_FALSE(QFileInfo::exists(skinsPath() + QLatin1Char('/') + c.listed + QStringLiteral(" unpacked")));
    }
}

TEST_F(PackedSkinsTest, CancellingTheSelectionExtractsNothing)
{
    addPackedSkin(QStringLiteral("Cedar.vpk"), "[GLOBALINFO]\r\n");
    const auto form = startInSkins();
    // The second button cancels the window.
    dialogs.driveWindow([](QDialog& window) { dynamic_cast<TFormSkinSelect&>(window).sBitBtn2->click(); });
    form->ExtractPackedSkins();
    // Only the Aqua and Bronze folders remain, and no warning was given.
    EXPECT_EQ(QDir(skinsPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), (QStringList{QStringLiteral("Aqua"), QStringLiteral("Bronze")}));
    EXPECT_TRUE(warnings().isEmpty());
}
