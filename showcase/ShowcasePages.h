#pragma once

#include <QString>

#include <functional>
#include <vector>

class QGridLayout;
class QWidget;

// Builds a control of one kind, without a parent (the page's layout adopts it).
using TControlMaker = std::function<QWidget*()>;

// One row of a page: the kind's name, a control, and its disabled twin.
void AddTwins(QGridLayout& rows, const QString& kind, const TControlMaker& make);

// One page of the showcase: its tab caption and the rows that fill it. A new
// control kind is one AddTwins line in its page's builder; a new page is one
// entry in ShowcasePages.
struct TShowcasePage
{
    QString Caption;
    std::function<void(QGridLayout& rows)> Build;
};

const std::vector<TShowcasePage>& ShowcasePages();

// A page widget: its rows under the headings "Normal" and "Disabled".
QWidget* MakePage(const TShowcasePage& page);
