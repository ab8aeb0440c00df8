#include "app/startdeal.h"

#include "framework/io/systempaths.h"

#include <QThread>

namespace {

TStartDeal* current = nullptr;

// Ends a deal whose verse will not be shown, before its deck is written.
struct TDealCancelled {};

} // namespace

TStartDeal::TStartDeal() {
    // Qt's main thread is the first that asks Qt for its thread: this one,
    // before the deal's thread makes its first file object.
    QThread::currentThread();
    current = this;
    m_thread = std::thread([this] { run(); });
}

TStartDeal::~TStartDeal() {
    {
        const std::lock_guard lock(m_mutex);
        if (!m_proceed)
            m_cancelled = true;
    }
    m_changed.notify_all();
    m_thread.join();
    if (current == this)
        current = nullptr;
}

TStartDeal* TStartDeal::Current() {
    return current;
}

void TStartDeal::run() {
    try {
        const TDataFiles files = TDataFiles::Under(WindowsDirectory());
        {
            const std::lock_guard lock(m_mutex);
            m_files = files;
        }
        TVerseDeck deck(files.Library, files.Deck,
                        [this](const QString& reference, const QString& text) {
                            waitToWrite(reference, text);
                        });
        deck.NextVerse();
    } catch (const TDealCancelled&) {
    } catch (...) {
        const std::lock_guard lock(m_mutex);
        m_error = std::current_exception();
    }
    {
        const std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_changed.notify_all();
}

void TStartDeal::waitToWrite(const QString& Reference, const QString& Text) {
    std::unique_lock lock(m_mutex);
    m_verse = Verse{Reference, Text};
    m_changed.wait(lock, [this] { return m_proceed || m_cancelled; });
    if (!m_proceed)
        throw TDealCancelled();
}

void TStartDeal::Proceed() {
    {
        const std::lock_guard lock(m_mutex);
        if (!m_cancelled)
            m_proceed = true;
    }
    m_changed.notify_all();
}

bool TStartDeal::Finish(const TDataFiles& Files, const TVerseEvent& OnVerse) {
    Proceed();
    std::unique_lock lock(m_mutex);
    // The files are named first thing, or the naming failed and the deal
    // ends at once.
    m_changed.wait(lock, [this] { return m_files || m_finished; });
    if (!m_files || m_files->Library != Files.Library || m_files->Deck != Files.Deck)
        return false;
    m_changed.wait(lock, [this] { return m_finished; });
    // Taken once: a second show deals anew.
    m_files.reset();
    const std::optional<Verse> verse = std::exchange(m_verse, std::nullopt);
    const std::exception_ptr error = std::exchange(m_error, nullptr);
    lock.unlock();
    if (verse && OnVerse)
        OnVerse(verse->Reference, verse->Text);
    if (error)
        std::rethrow_exception(error);
    return true;
}
