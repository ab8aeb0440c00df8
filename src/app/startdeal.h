#pragma once

#include "app/datafiles.h"
#include "app/versedeck.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

// The verse of this start, dealt on a thread of its own while the main
// thread starts the application and its fonts: the deal needs no display,
// only the data files, and on a machine of two cores it is then done before
// the window is made.
//
// The deck is read and the verse drawn at once, under the deck's lock as
// every deal is; the deck is written only once the program may go on
// (Proceed): a program that cannot open its display deals no verse it
// never shows. Finish hands the verse over on the thread that shows it, no
// later than the window's first paint, and the deck is written and flushed
// by then.
class TStartDeal {
public:
    // Names the data files as the main window will and starts dealing from
    // them. The calling thread must be the program's main thread: Qt takes
    // the first thread that uses it for its main thread, so the calling
    // thread uses it first.
    TStartDeal();
    // A deal never let go on ends without writing the deck; either way the
    // thread is waited for.
    ~TStartDeal();
    TStartDeal(const TStartDeal&) = delete;
    TStartDeal& operator=(const TStartDeal&) = delete;

    // The program has its display: the dealt verse will be shown, so the
    // deck may be written.
    void Proceed();

    // Lets the deal go on, waits for its end, then calls OnVerse with the
    // dealt verse, if there is one, on the calling thread, and raises the
    // deal's error, if it had one, as the deal raised it. False, doing
    // nothing, when the deal was made for other files than these or has
    // been finished before.
    bool Finish(const TDataFiles& Files, const TVerseEvent& OnVerse);

    // The deal of this start while one is under way; none otherwise.
    static TStartDeal* Current();

private:
    struct Verse {
        QString Reference;
        QString Text;
    };
    void run();
    // The deal's verse arrived: holds the deck back until the program may
    // go on.
    void waitToWrite(const QString& Reference, const QString& Text);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_proceed = false;
    bool m_cancelled = false;
    bool m_finished = false;
    std::optional<TDataFiles> m_files;
    std::optional<Verse> m_verse;
    std::exception_ptr m_error;
    std::thread m_thread;
};
