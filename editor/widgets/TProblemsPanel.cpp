/*
 * Shows the result of a skin check as a summary line above a list, with one row per problem and an
 * error or warning icon on each row. ShowProblems reruns FindSkinProblems and keeps problems_ in
 * the same order as the rows. A clicked or activated row therefore indexes straight into
 * problems_, and Choose hands that problem's section and key to OnChoose. Clear and a failed check
 * leave both the list and problems_ empty.
 */
#include "editor/widgets/TProblemsPanel.h"

#include "editor/document/Latin1Text.h"
#include "editor/widgets/EditorIcons.h"
#include "editor/widgets/NamedWidget.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

TProblemsPanel::TProblemsPanel(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    summary_ = Named(new QLabel, "ProblemsSummary");
    summary_->setWordWrap(true);
    ListProblems = Named(new QListWidget, "ListProblems");
    ListProblems->setWordWrap(true);
    layout->addWidget(summary_);
    layout->addWidget(ListProblems, 1);
    // A click and an activation (double click or Enter) both choose the row.
    connect(ListProblems, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Choose(ListProblems->row(item)); });
    connect(ListProblems, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { Choose(ListProblems->row(item)); });
    // Starts in the "no skin" state, with an empty list and a summary saying so.
    Clear();
}

void TProblemsPanel::ShowProblems(const std::string& skinPath)
{
    ListProblems->clear();
    TResult<std::vector<TsSkinProblem>> found = FindSkinProblems(skinPath);
    if (!found) {
        problems_.clear();
        // On a failed check the summary shows the error instead of counts, and no rows remain to
        // choose.
        ShowSummary(QStringLiteral("The skin cannot be checked: ") + Latin1(found.Error()));
        return;
    }
    problems_ = std::move(found.Value());
    int errors = 0;
    for (const TsSkinProblem& problem : problems_) {
        const bool error = problem.Severity == TsProblemSeverity::Error;
        errors += error ? 1 : 0;
        const QIcon icon = EditorIcon(error ? TEditorIcon::Error : TEditorIcon::Warning);
        ListProblems->addItem(new QListWidgetItem(icon, Latin1(ProblemLine(problem))));
    }
    // Anything that is not an error counts as a warning. For example, 5 problems with 2 errors
    // give "2 to fix, 3 warnings.", and exactly one warning drops the "s".
    const qsizetype warnings = qsizetype(problems_.size()) - errors;
    ShowSummary(problems_.empty() ? QStringLiteral("No problems found.")
                                  : QStringLiteral("%1 to fix, %2 warning%3.")
                                        .arg(errors)
                                        .arg(warnings)
                                        .arg(warnings == 1 ? QString() : QStringLiteral("s")));
}

void TProblemsPanel::Clear()
{
    problems_.clear();
    ListProblems->clear();
    ShowSummary(QStringLiteral("No skin is open."));
}

// Keeps the base width and asks for 150 pixels of height.
QSize TProblemsPanel::sizeHint() const { return {QWidget::sizeHint().width(), 150}; }

void TProblemsPanel::ShowSummary(const QString& text) { summary_->setText(text); }

void TProblemsPanel::Choose(int row)
{
    // Rows outside problems_, such as -1, are ignored, and nothing happens while no handler is
    // set.
    if (row < 0 || std::size_t(row) >= problems_.size() || !OnChoose)
        return;
    const TsSkinProblem& problem = problems_[std::size_t(row)];
    OnChoose(Latin1(problem.Section), Latin1(problem.Key));
}
