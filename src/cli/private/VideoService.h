#pragma once

#include "page/PageModel.h"

#include <QByteArray>
#include <QStringList>

#include <memory>

class BatchFormat;

// Video and audio files of a batch that `lumivant` runs. That command does not link the
// audiovisual layer (it would slow every start), so one `lumivant-app` beside it is started
// for the whole run, when the first such file comes, and reads them all, several at a time,
// each into its record in the batch's format.
//
// What the two processes say to each other, on the service's standard input and output:
//   request: <id> SP <path bytes> NUL
//   answer:  <id> SP <ReadError value> SP <identifies: 0 or 1> SP <record length> LF <record>
// Answers come in the order the files are done. A service that stops fails the requests it
// had; the next request starts a new one.
//
// Threading: read() may run on several threads at once, each call waiting for its answer.
class VideoService {
public:
    struct Answer {
        ReadError error = ReadError::None;
        QByteArray record;
        bool identifies = false; // privacy formats: the file gives away who or where
    };

    // `arguments` name the batch's format for the service ("--json", "--fields", "...").
    VideoService(QStringList arguments, int jobs);
    // Closes the service's input and waits for it to finish.
    ~VideoService();
    VideoService(const VideoService&) = delete;
    VideoService& operator=(const VideoService&) = delete;

    // Starts the service ahead of the first read, so that its start overlaps other work.
    void prepare();
    Answer read(const QString& path);
    // Stops the service at once (Ctrl+C): waiting and later reads fail.
    void abort();

    // The service's side, run by lumivant-app: answers the requests on standard input with
    // `jobs` threads until the input ends. `model` reads a video or audio file.
    static int serve(const BatchFormat& format, int jobs, PageModel (*model)(const QString&, bool));

    // lumivant-app in the folder of the running binary.
    static QByteArray applicationPath();

private:
    struct State;
    std::shared_ptr<State> d;
};
