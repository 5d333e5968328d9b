#pragma once

#include <QString>

class QListWidget;
class QTabWidget;
class QWidget;
class TGlowFields;
class TSkinDocument;
class TUpperCaseMemo;

// The sheets of the main window the pages build their controls into.
enum class TPageSheet {
    Sections,
    Info,
    BG,
    HotBG,
    Font,
    HotFont,
    Animation,
    Glyph,
    TrackBar,
    Corners,
    MainInfo,
    Colors,
    Glyphs1,
    Glyphs2,
    Shadows,
};

// The editor options' lists of sections that have a page of their own.
enum class TOptionList { Glyph, CornerImg, Animation, Glow, TrackBar };

// What the property pages, the direct editing and the glow fields need of
// the window they are part of: the open skin, the sheets and lists they
// build into and follow, and the calls that publish an edit.
class TPagesHost
{
public:
    virtual ~TPagesHost() = default;

    virtual TSkinDocument& Document() = 0;
    virtual const TSkinDocument& Document() const = 0;
    virtual QString SkinFolder() const = 0;
    // Writes the skin and has the preview program show it.
    virtual void PublishSkin() = 0;
    // The selected section changed: the pages follow it.
    virtual void SectionClicked() = 0;
    virtual void FillMissedSections() = 0;
    virtual TGlowFields& GlowFields() const = 0;
    // "Use MasterBitmap only": image values of the master are chosen without asking.
    virtual bool MasterBitmapOnly() const = 0;
    // The editor's settings file, where the image tool keeps its own.
    virtual QString SettingsFile() const = 0;

    virtual QWidget* HostWindow() = 0;
    virtual QWidget* Sheet(TPageSheet sheet) const = 0;
    virtual QTabWidget* MainTabs() const = 0;
    virtual QTabWidget* SectionTabs() const = 0;
    virtual QListWidget* SectionList() const = 0;
    virtual TUpperCaseMemo* OptionList(TOptionList list) const = 0;
};
