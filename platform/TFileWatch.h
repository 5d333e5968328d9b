#pragma once

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <map>
#include <memory>

class QSocketNotifier;

// Tells when one of a set of files was written and closed, or renamed into
// place: at once, and while such changes keep coming, once more when they
// have paused for BurstMilliseconds, so a burst of writes is told twice at
// most. A file still open for writing is told once its writer closes it. A
// file removed or moved away is told only at the end of its burst: an
// editor that moves the old file aside before writing the new one is told
// of the new file, not of a moment without one. A file whose folder does
// not exist yet is followed through the folders above it until it does.
class TFileWatch : public QObject
{
    Q_OBJECT

public:
    static constexpr int BurstMilliseconds = 20;

    explicit TFileWatch(QObject* parent = nullptr);
    ~TFileWatch() override;

    // The files (absolute paths) watched from now on, in place of the last.
    void Watch(const QStringList& files);

    // Whether the change being told has settled: told after the changes
    // paused for BurstMilliseconds twice in a row with no news between or
    // since. When not, it is told again at the next pause; told at once, a
    // writer may still be busy.
    bool Settled();
    // Tells once more when the changes pause: a file read while its writer
    // was still busy is read again then.
    void TellAgainWhenQuiet();

signals:
    void Changed();

private:
    // What one watched folder is looked at for: the names of watched files
    // in it, and the names of missing folders on the way to others.
    struct TFolder
    {
        QByteArray Path;
        QSet<QByteArray> Files;
        QSet<QByteArray> OnTheWay;
    };
    enum class TNews { None, Gone, Written };

    void Rewatch();
    void AddFile(const QString& file, std::map<int, TFolder>& folders) const;
    // The name of a file in a watched folder, as writers are kept by.
    static QByteArray WriterKey(int folder, const QByteArray& name);
    // Watches the writes of the file under name now, in place of any before.
    void FollowWrites(int folder, const QByteArray& name);
    void ReadEvents();
    // Reads the events that came; what they mean for the files watched.
    TNews Drain();
    TNews NewsOf(std::uint32_t mask, const QByteArray& name, const TFolder& folder, bool& rewatch) const;
    void NoteWriter(std::uint32_t mask, int folder, const QByteArray& name, bool watched);
    void Happened(TNews news);
    void BurstEnded();
    void Tell(bool quiet);

    int descriptor_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    QStringList files_;
    std::map<int, TFolder> folders_; // by watch descriptor
    std::map<int, QByteArray> writes_; // the watched files' own watches: their writer keys by watch descriptor
    QTimer burst_;
    bool pending_ = false;
    int quietTells_ = 0; // told at pauses since the last news
    QSet<QByteArray> writing_; // watched files written and not closed yet
    int writerWaits_ = 0;
};
