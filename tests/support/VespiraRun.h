#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// One run of a program: exit status (-1 when it crashed or hung), standard
// output as bytes and as UTF-8 text, standard error as text.
struct ToolRun
{
    int exitCode = -1;
    QByteArray outBytes;
    QString out;
    QString err;
};

inline ToolRun RunProgram(const QString& program, const QStringList& args, const QString& workingDir = QString())
{
    QProcess process;
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    process.start(program, args);
    process.waitForFinished(30000);
    ToolRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.outBytes = process.readAllStandardOutput();
    run.out = QString::fromUtf8(run.outBytes);
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

#ifdef VESPIRA_TOOL_PATH
// Runs the real vespira binary (tests of the command line only).
inline ToolRun RunVespira(const QStringList& args, const QString& workingDir = QString())
{
    return RunProgram(QStringLiteral(VESPIRA_TOOL_PATH), args, workingDir);
}
#endif

// A failure is exit status 1 and exactly one line on stderr, holding part.
inline void ExpectFailure(const ToolRun& run, const QString& part)
{
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.endsWith('\n'));
    EXPECT_TRUE(run.err.contains(part)) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
}
