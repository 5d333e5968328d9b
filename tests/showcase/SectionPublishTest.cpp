#include "ShowcaseFixture.h"

#include "controls/core/SkinCommands.h"
#include "controls/core/sCommonData.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTabWidget>
#include <QTest>

#include <vector>

namespace {

const QString light = QStringLiteral("Light");

// Every page of the window, as shown.
std::vector<QImage> PagePictures(TShowcaseForm& form)
{
    std::vector<QImage> pictures;
    QTabWidget* pages = form.Pages();
    const int shown = pages->currentIndex();
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        pictures.push_back(form.grab().toImage());
    }
    pages->setCurrentIndex(shown);
    return pictures;
}

// text with key of section set to value (the key added when missing).
QByteArray WithValue(QByteArray text, const QByteArray& section, const QByteArray& key, const QByteArray& value)
{
    const qsizetype start = text.indexOf("[" + section + "]\r\n");
    const qsizetype next = text.indexOf("\r\n[", start + 1);
    const qsizetype end = next < 0 ? text.size() : next + 2;
    const qsizetype at = text.indexOf("\r\n" + key + "=", start);
    if (at >= 0 && at < end)
        return text.replace(at + 2, text.indexOf("\r\n", at + 2) - at - 2, key + "=" + value);
    return text.insert(start + section.size() + 4, key + "=" + value + "\r\n");
}

} // namespace

// The sample light skin (master bitmap, glow images, inheritance) in the
// program's skin folder, shown by the preview in edit mode.
class SectionPublishTest : public ShowcaseTest
{
protected:
    SectionPublishTest()
    {
        const QDir sample(QStringLiteral(VESPIRA_SOURCE_DIR "/data/Skins/Vespira Light"));
        program.makeDir(QStringLiteral("Skins/") + light);
        for (const QString& name : sample.entryList(QDir::Files))
            QFile::copy(sample.filePath(name), program.file(QStringLiteral("Skins/Light/") + name));
        options = program.read(QStringLiteral("Skins/Light/Options.dat"));
        publish(light);
    }

    void writeOptions(const QByteArray& text) const { program.write(QStringLiteral("Skins/Light/Options.dat"), text); }
    const TBitmap* master(TShowcaseForm& form) const { return form.SkinManager().MasterBitmap.get(); }
    static void show(TShowcaseForm& form)
    {
        form.resize(900, 640);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    QByteArray options;
};

// An edit of one section is shown by reading that section alone (the master
// bitmap stays the one decoded at the start) and gives the very pixels a full
// load of the edited skin gives, on every page.
TEST_F(SectionPublishTest, OneSectionEditedShowsWhatAFullReloadShows)
{
    const struct
    {
        const char* what;
        QByteArray section, key, value;
    } edits[] = {
        {"button colour", "BUTTON", "COLOR", "2113632"},
        {"button font colour", "BUTTON", "FONTCOLOR", "255"},
        {"button border cut elsewhere", "BUTTON", "BORDERSMASK", "^0402^0134^0498^0182^0010^0010^0010^0010^4^1^4^1"},
        {"button glow image dropped", "BUTTON", "GLOW", "0"},
        {"check box colour", "CHECKBOX", "COLOR", "255"},
        {"panel colour", "PANEL", "COLOR", "255"},
        {"tab font colour", "TABTOP", "FONTCOLOR", "255"},
        {"new value in a scroll bar", "SCROLLSLIDERH", "HOTCOLOR", "65280"},
        {"group box colour, under its children", "GROUPBOX", "COLOR", "255"},
        {"status bar colour", "STATUSBAR", "COLOR", "65280"},
        {"form title font colour", "FORMTITLE", "FONTCOLOR", "255"},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.what);
        writeOptions(options);
        TShowcaseForm form(true);
        show(form);
        const TBitmap* decoded = master(form);

        writeOptions(WithValue(options, edit.section, edit.key, edit.value));
        form.ReloadSkin();
        EXPECT_EQ(master(form), decoded) << "reloaded whole";
        EXPECT_EQ(form.StatusMessage(), QString());
        const std::vector<QImage> edited = PagePictures(form);

        form.ShowSkin(TShowcaseForm::PublishedSkin());
        EXPECT_NE(master(form), decoded);
        const std::vector<QImage> reloaded = PagePictures(form);
        ASSERT_EQ(edited.size(), reloaded.size());
        for (std::size_t page = 0; page < edited.size(); ++page)
            EXPECT_TRUE(edited[page] == reloaded[page]) << "page " << page;
    }
}

namespace {

// The widgets told a skin was set while it lives.
class SetSkinReceivers : public QObject
{
public:
    SetSkinReceivers() { QCoreApplication::instance()->installEventFilter(this); }
    ~SetSkinReceivers() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == SkinCommandEvent::EventType()
            && static_cast<SkinCommandEvent*>(event)->SubCommand == SkinCmdSetSkin && watched->isWidgetType())
            told.insert(static_cast<QWidget*>(watched));
        return false;
    }

    QSet<QWidget*> told;
};

// The section a widget or the nearest of its skinned ancestors wears.
std::string WornSectionAround(QWidget* widget)
{
    for (; widget; widget = widget->parentWidget())
        if (const TsCommonData* data = SkinDataOf(widget))
            return data->SkinSection();
    return {};
}

bool WearsOrSitsIn(QWidget* widget, const std::string& section)
{
    for (; widget; widget = widget->parentWidget())
        if (const TsCommonData* data = SkinDataOf(widget); data && data->SkinSection() == section)
            return true;
    return false;
}

} // namespace

// An edit of a section that controls wear and nothing draws as a part
// reaches those controls and what they hold, no other; one that the form
// draws reaches every window.
TEST_F(SectionPublishTest, OnlyTheControlsWearingTheEditedSectionAreToldOfIt)
{
    writeOptions(options);
    TShowcaseForm form(true);
    show(form);
    const TBitmap* decoded = master(form);

    const QByteArray buttonEdited = WithValue(options, "BUTTON", "FONTCOLOR", "255");
    {
        writeOptions(buttonEdited);
        SetSkinReceivers receivers;
        form.ReloadSkin();
        ASSERT_EQ(master(form), decoded);
        EXPECT_TRUE(receivers.told.contains(firstButton(form)));
        for (QWidget* widget : receivers.told)
            EXPECT_TRUE(WearsOrSitsIn(widget, "BUTTON")) << WornSectionAround(widget);
        EXPECT_FALSE(receivers.told.contains(&form));
    }
    {
        writeOptions(WithValue(buttonEdited, "FORMTITLE", "FONTCOLOR", "255"));
        SetSkinReceivers receivers;
        form.ReloadSkin();
        ASSERT_EQ(master(form), decoded);
        EXPECT_TRUE(receivers.told.contains(&form));
        EXPECT_TRUE(receivers.told.contains(firstButton(form)));
    }
}

// What a section read alone cannot show, a full reload shows.
TEST_F(SectionPublishTest, OtherEditsReloadTheWholeSkin)
{
    const QByteArray twoSections = WithValue(WithValue(options, "BUTTON", "COLOR", "255"), "PANEL", "COLOR", "255");
    const struct
    {
        const char* what;
        QByteArray text;
        bool touchMaster;
    } edits[] = {
        {"two sections", twoSections, false},
        {"skin-wide values", WithValue(options, "GLOBALINFO", "SHADOW1OFFSET", "3"), false},
        {"a section others inherit from", WithValue(options, "EDIT", "COLOR", "255"), false},
        {"a transparency", WithValue(options, "CHECKBOX", "TRANSPARENCY", "40"), false},
        {"a new section", options + "\r\n[NEWSECTION]\r\nCOLOR=255\r\n", false},
        {"the master bitmap rewritten", WithValue(options, "BUTTON", "COLOR", "255"), true},
        {"nothing", options, false},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.what);
        writeOptions(options);
        TShowcaseForm form(true);
        const TBitmap* decoded = master(form);
        writeOptions(edit.text);
        if (edit.touchMaster) {
            const QString file = program.file(QStringLiteral("Skins/Light/MASTER.BMP"));
            QFile bitmap(file);
            ASSERT_TRUE(bitmap.open(QIODevice::ReadWrite));
            bitmap.setFileTime(bitmap.fileTime(QFileDevice::FileModificationTime).addSecs(5),
                               QFileDevice::FileModificationTime);
        }
        form.ReloadSkin();
        EXPECT_NE(master(form), decoded);
        EXPECT_EQ(form.StatusMessage(), QString());
    }
}

// An edited section whose values do not read, or are out of range, is named
// in the status bar just as after a full load.
TEST_F(SectionPublishTest, AnEditTheStatusBarMustNameIsShownByAFullReload)
{
    for (const QByteArray& value : {QByteArray("red"), QByteArray("150")}) {
        writeOptions(options);
        TShowcaseForm form(true);
        writeOptions(WithValue(options, "BUTTON", value == "red" ? "HOTCOLOR" : "TRANSPARENCY", value));
        form.ReloadSkin();
        EXPECT_NE(form.StatusMessage(), QString()) << value.constData();

        TShowcaseForm fresh(true);
        EXPECT_EQ(form.StatusMessage(), fresh.StatusMessage()) << value.constData();
    }
}
