/*
 * Implements the main-window fixture: the constructor points the program folder and runtime
 * sockets at temporary folders through environment variables, redirects the registry file and
 * turns on the skin broadcast, and the destructor undoes the redirection. The remaining helpers
 * read and write the settings, skin and registry files below the program folder, parse them with
 * TMemIniFile, and look up skin menu items and section list entries of a started window.
 */
#include "MainFormFixture.h"

#include "controls/Setup.h"
#include "platform/TRegistry.h"
#include "skinfiles/TMemIniFile.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>

// The members are built in declaration order, so the program folder and the sockets folder exist
// before their paths are exported.
MainFormTest::MainFormTest()
    : programDir_("VESPIRA_PROGRAM_DIR", program.path().toLocal8Bit()),
      runtimeDir_("XDG_RUNTIME_DIR", sockets_.path().toLocal8Bit())
{
    // The registry file must be set before start creates a window that reads it.
    TRegistry::SetFileName(program.file(QStringLiteral("config/registry.ini")));
    // The editor runs with the skin broadcast on, as its program installs it at start.
    InstallSkinBroadcast();
}

// Clears the registry file name so it no longer points into this fixture's temporary folder.
MainFormTest::~MainFormTest() { TRegistry::SetFileName({}); }

// A new window each call; the settings file must be written before this call.
std::unique_ptr<TMainForm> MainFormTest::start() { return std::make_unique<TMainForm>(); }

void MainFormTest::writeSettings(const QByteArray& text) const { program.write(QStringLiteral("VespiraStudio.ini"), text); }

QByteArray MainFormTest::settings() const { return program.read(QStringLiteral("VespiraStudio.ini")); }

void MainFormTest::addSkin(const QString& name, const QByteArray& options) const
{
    program.write(QStringLiteral("Skins/") + name + QStringLiteral("/Options.dat"), options);
}

QString MainFormTest::skinsPath() const { return program.file(QStringLiteral("Skins")); }

QByteArray MainFormTest::registry() const { return program.read(QStringLiteral("config/registry.ini")); }

// Returns the first item whose skin name matches; when none matches, the test is marked failed
// without stopping and null is returned.
QAction* MainFormTest::skinItem(const TMainForm& form, const QString& skin)
{
    for (QAction* item : form.SkinMenuItems()) {
        if (TMainForm::SkinNameOf(item) == skin)
            return item;
    }
    ADD_FAILURE() << "no skin menu item " << skin.toStdString();
    return nullptr;
}

QStringList MainFormTest::skinMenuNames(const TMainForm& form)
{
    QStringList names;
    for (const QAction* item : form.SkinMenuItems())
        names.append(TMainForm::SkinNameOf(item));
    return names;
}

void MainFormTest::chooseSkin(TMainForm& form, const QString& skin)
{
    // A missing item has already failed the test through skinItem, so nothing is triggered.
    if (QAction* item = skinItem(form, skin))
        item->trigger();
}

QStringList MainFormTest::sectionEntries(const TMainForm& form)
{
    QStringList entries;
    for (int row = 0; row < Control<QListWidget>(form, "ListBoxSections")->count(); ++row)
        entries.append(Control<QListWidget>(form, "ListBoxSections")->item(row)->text());
    return entries;
}

QString MainFormTest::selectedSection(const TMainForm& form)
{
    // Empty text when nothing is selected; otherwise the first selected item's text.
    const QList<QListWidgetItem*> selected = Control<QListWidget>(form, "ListBoxSections")->selectedItems();
    return selected.isEmpty() ? QString() : selected.constFirst()->text();
}

// Parses the text and writes it back out, giving the form the skin document produces when it
// saves.
QByteArray MainFormTest::asWritten(const QByteArray& text)
{
    TMemIniFile document;
    document.SetText(text.toStdString());
    return QByteArray::fromStdString(document.Text());
}

QByteArray MainFormTest::settingValue(const char* section, const char* key) const
{
    TMemIniFile document;
    document.SetText(settings().toStdString());
    // "(missing)" marks a key that is absent, which an empty string could not show.
    return QByteArray::fromStdString(document.ReadString(section, key, "(missing)"));
}

std::vector<std::pair<std::string, std::string>> MainFormTest::settingValues(const char* section) const
{
    TMemIniFile document;
    document.SetText(settings().toStdString());
    return document.ReadSectionValues(section);
}
