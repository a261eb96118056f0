// The Speech Dispatcher voice: the player's own speech set-up (synthesizer, voice,
// rate) reached through libspeechd.
//
// The game's thread never calls libspeechd. A worker thread of this voice owns the
// connection: it opens it, sends the texts and the cancels in order, and probes the
// daemon while a text is out. The game's thread only queues commands and reads what
// the worker and libspeechd's notification thread recorded, so a daemon that is gone,
// refuses, or hangs can never hold up a frame. When the daemon cannot be reached, stops
// answering or dies, the voice says so on one console line and hands every text,
// including those cut short, to its fallback voice for the rest of the run.
#include <libspeechd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "common/console.h"
#include "common/language.h"
#include "common/settings.h"
#include "common/tuning.h"
#include "speech/speech_text.h"
#include "speech/voice.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Command {
    enum Kind { say, cancel, settings };
    Kind kind;
    unsigned long generation;  // of the voice when the command was queued
    std::string text;          // UTF-8
    bool ssml;
    int flags;                 // as given to speak, for the fallback
    int rate = 0, volume = 0;  // settings: Speech Dispatcher's -100..100
    std::string language = "";  // settings: the language the texts are in, "de"
};

// A text sent or about to be sent, until its end or cancel notification.
struct Outstanding {
    unsigned long generation;
    std::string text;
    int flags;
    int messageId;  // 0 until the daemon has queued it
};

// Shared by the game's thread, the worker and libspeechd's notification thread. The
// worker holds its own reference, so a worker stuck in a hung daemon outlives the voice
// safely. `lock` is never held across a libspeechd call: the notification thread takes
// it while the worker may be waiting for a reply that thread has to deliver.
struct Link {
    std::mutex lock;
    std::condition_variable wake;  // new command, or closing
    std::deque<Command> commands;
    std::deque<Outstanding> outstanding;  // in the order said
    int lastQueuedId = 0;          // the newest message id spd_say has returned
    std::set<int> endedEarly;      // ends that came before spd_say returned their id
    unsigned long generation = 1;
    bool connected = false;
    bool failed = false;      // the daemon is gone or refused: set by the worker
    std::string failure;      // why the connection could not be opened
    bool closing = false;     // the voice is gone or has fallen back
    bool finished = false;    // the worker has closed the connection
    std::condition_variable finishedWake;
    Clock::time_point busySince;  // a libspeechd call in progress since then
    bool busy = false;

    void ended(int messageId) {
        for (auto it = outstanding.begin(); it != outstanding.end(); ++it) {
            if (it->messageId == messageId) {
                outstanding.erase(it);
                return;
            }
        }
        // Ends of purged texts are dropped; only the one text being sent can be early.
        if (messageId > lastQueuedId) endedEarly.insert(messageId);
    }

    // The worker has sent the oldest unsent text of `textGeneration`; the daemon
    // queued it as `messageId`, or refused it (0 or less).
    void queued(unsigned long textGeneration, int messageId) {
        for (auto it = outstanding.begin(); it != outstanding.end(); ++it) {
            if (it->messageId != 0 || it->generation != textGeneration) continue;
            if (messageId <= 0 || endedEarly.count(messageId))
                outstanding.erase(it);
            else
                it->messageId = messageId;
            break;
        }
        if (messageId > lastQueuedId) lastQueuedId = messageId;
        endedEarly.clear();
    }
};

// The links by Speech Dispatcher client id, for the notification callbacks, which carry
// no other context. Made once and never destroyed: libspeechd's threads may still call
// back while the process exits.
struct Registry {
    std::mutex lock;
    std::map<size_t, std::weak_ptr<Link>> links;
};
Registry& registry() {
    static Registry* links = new Registry;
    return *links;
}

void onNotification(size_t messageId, size_t clientId, SPDNotificationType type) {
    if (type != SPD_EVENT_END && type != SPD_EVENT_CANCEL) return;
    std::shared_ptr<Link> link;
    {
        std::lock_guard<std::mutex> hold(registry().lock);
        auto it = registry().links.find(clientId);
        if (it != registry().links.end()) link = it->second.lock();
    }
    if (!link) return;
    std::lock_guard<std::mutex> hold(link->lock);
    link->ended(static_cast<int>(messageId));
}

// Words per minute (the rate setting's range around its default, espeak-ng's 175) to
// Speech Dispatcher's -100..100 around 0.
int speechdRate(int wordsPerMinute) {
    const SettingInfo& range = settingInfo(Setting::speechRate);
    const double middle = std::atoi(range.defaultValue);
    double r = wordsPerMinute < middle ? (wordsPerMinute - middle) * 100.0 / (middle - range.low)
                                       : (wordsPerMinute - middle) * 100.0 / (range.high - middle);
    if (r < -100) r = -100;
    if (r > 100) r = 100;
    return static_cast<int>(r + (r < 0 ? -0.5 : 0.5));
}

// Percent (0..100) to Speech Dispatcher's -100..100, whose 100 is its default.
int speechdVolume(int percent) { return percent * 2 - 100; }

bool isDefault(Setting setting) {
    return settingValue(setting) == settingInfo(setting).defaultValue;
}

class Worker {
public:
    Worker(std::shared_ptr<Link> link, std::optional<int> rate, std::optional<int> volume, std::string language)
        : link_(std::move(link)), rate_(rate), volume_(volume), language_(std::move(language)) {}

    void run() {
        if (connect()) serve();
        if (connection_) {
            {
                std::lock_guard<std::mutex> hold(registry().lock);
                registry().links.erase(clientId_);
            }
            spd_close(connection_);
        }
        std::lock_guard<std::mutex> hold(link_->lock);
        link_->finished = true;
        link_->finishedWake.notify_all();
    }

private:
    // Runs one libspeechd call with the link marked busy, so the game's thread can tell
    // a hung daemon from a slow one.
    template <typename Call>
    auto call(Call&& libspeechdCall) {
        {
            std::lock_guard<std::mutex> hold(link_->lock);
            link_->busy = true;
            link_->busySince = Clock::now();
        }
        auto result = libspeechdCall();
        std::lock_guard<std::mutex> hold(link_->lock);
        link_->busy = false;
        return result;
    }

    bool connect() {
        char* error = nullptr;
        // Autospawn off: the player's session starts the daemon, or there is none.
        SPDConnection* opened = call([&] {
            return spd_open2("veldo", "main", nullptr, SPD_MODE_THREADED, nullptr, 0, &error);
        });
        std::string why = error ? error : "no connection";
        free(error);
        if (!opened) return fail(why);
        connection_ = opened;
        // libspeechd hands back a connection whose daemon hung up during the
        // handshake, and then crashes on the first reply it expects.
        if (!alive()) return fail("it hung up");
        clientId_ = static_cast<size_t>(call([&] { return spd_get_client_id(connection_); }));
        {
            std::lock_guard<std::mutex> hold(registry().lock);
            registry().links[clientId_] = link_;
        }
        connection_->callback_end = onNotification;
        connection_->callback_cancel = onNotification;
        bool ok = call([&] {
            return spd_set_notification_on(connection_, SPD_END) == 0 &&
                   spd_set_notification_on(connection_, SPD_CANCEL) == 0 &&
                   spd_set_data_mode(connection_, SPD_DATA_TEXT) == 0 &&
                   (!rate_ || spd_set_voice_rate(connection_, *rate_) == 0) &&
                   (!volume_ || spd_set_volume(connection_, *volume_) == 0) &&
                   spd_set_language(connection_, language_.c_str()) == 0;
        });
        if (!ok) return fail("it refused the set-up");
        std::lock_guard<std::mutex> hold(link_->lock);
        link_->connected = true;
        return true;
    }

    bool fail(const std::string& why) {
        std::lock_guard<std::mutex> hold(link_->lock);
        link_->failed = true;
        if (link_->failure.empty()) link_->failure = why;
        return false;
    }

    // True when the daemon answers a harmless question.
    bool alive() {
        return call([&] {
            char* reply = nullptr;
            int result = spd_execute_command_with_reply(connection_, "GET RATE", &reply);
            free(reply);
            return result == 0;
        });
    }

    void serve() {
        const auto probePeriod = std::chrono::milliseconds(speechdProbePeriodMs);
        for (;;) {
            Command command;
            {
                std::unique_lock<std::mutex> hold(link_->lock);
                bool due = !link_->wake.wait_for(hold, probePeriod, [&] {
                    return link_->closing || !link_->commands.empty();
                });
                if (link_->closing) return;
                if (due) {
                    // No notification comes from a daemon that died mid-text: ask.
                    bool waiting = !link_->outstanding.empty();
                    hold.unlock();
                    if (waiting && !alive()) {
                        fail("");
                        return;
                    }
                    continue;
                }
                command = std::move(link_->commands.front());
                link_->commands.pop_front();
                if (command.kind == Command::say && command.generation != link_->generation)
                    continue;  // purged before it was sent
            }
            if (command.kind == Command::cancel || command.kind == Command::settings) {
                const int result = call([&] {
                    if (command.kind == Command::cancel) return spd_cancel(connection_);
                    return spd_set_voice_rate(connection_, command.rate) == 0 &&
                                   spd_set_volume(connection_, command.volume) == 0 &&
                                   spd_set_language(connection_, command.language.c_str()) == 0
                               ? 0
                               : -1;
                });
                if (result != 0 && !alive()) {
                    fail("");
                    return;
                }
                continue;
            }
            if (!send(command)) return;
        }
    }

    bool send(const Command& command) {
        int id = call([&] {
            if (command.ssml != ssml_) {
                if (spd_set_data_mode(connection_, command.ssml ? SPD_DATA_SSML : SPD_DATA_TEXT) != 0)
                    return -1;
                ssml_ = command.ssml;
            }
            return spd_say(connection_, SPD_MESSAGE, command.text.c_str());
        });
        if (id <= 0 && !alive()) {
            fail("");
            return false;
        }
        std::lock_guard<std::mutex> hold(link_->lock);
        link_->queued(command.generation, id);
        return true;
    }

    std::shared_ptr<Link> link_;
    SPDConnection* connection_ = nullptr;
    size_t clientId_ = 0;
    bool ssml_ = false;
    std::optional<int> rate_, volume_;  // Speech Dispatcher's -100..100
    std::string language_;              // the language the game's texts are in
};

class SpeechdVoice : public Voice {
public:
    explicit SpeechdVoice(Voice* (*openFallback)()) : openFallback_(openFallback) {
        link_ = std::make_shared<Link>();
        // The player's own Speech Dispatcher rate and volume stay unless Veldo's
        // settings ask for something else.
        std::optional<int> rate, volume;
        if (!isDefault(Setting::speechRate)) rate = speechdRate(settingNumber(Setting::speechRate));
        if (!isDefault(Setting::speechVolume))
            volume = speechdVolume(settingNumber(Setting::speechVolume));
        // The attempt to connect counts as a call in progress from now on.
        link_->busy = true;
        link_->busySince = Clock::now();
        std::shared_ptr<Link> link = link_;
        // The game's texts are in its own language, whatever the player's set-up speaks.
        std::thread([link, rate, volume, language = speechdLanguage()] {
            Worker(link, rate, volume, language).run();
        }).detach();
    }

    ~SpeechdVoice() override {
        std::unique_lock<std::mutex> hold(link_->lock);
        link_->closing = true;
        link_->wake.notify_all();
        // A worker stuck in a hung daemon is left behind with its own reference.
        link_->finishedWake.wait_for(hold, std::chrono::milliseconds(speechdConnectTimeoutMs),
                                     [&] { return link_->finished; });
    }

    unsigned int speak(const char* text, int flags) override {
        ++streams_;
        if (fellBack()) {
            if (fallback_) fallback_->speak(text, flags);
            return streams_;
        }
        std::string utf8 = textToSpeak(text, flags);
        std::lock_guard<std::mutex> hold(link_->lock);
        if (flags & SPF_PURGEBEFORESPEAK) {
            ++link_->generation;
            link_->outstanding.clear();
            link_->commands.push_back({Command::cancel, link_->generation, std::string(), false, 0});
        }
        if (!utf8.empty()) {
            // The fallback reads the text as it stands, with the file already read.
            int textFlags = flags & SPF_IS_XML;
            link_->outstanding.push_back({link_->generation, utf8, textFlags, 0});
            link_->commands.push_back(
                {Command::say, link_->generation, utf8, (flags & SPF_IS_XML) != 0, textFlags});
        }
        link_->wake.notify_all();
        return streams_;
    }

    // The rate, the speech volume and the language chosen in the game apply from the
    // next text on, replacing the player's own Speech Dispatcher ones for this connection.
    void applySettings() override {
        if (fellBack()) {
            if (fallback_) fallback_->applySettings();
            return;
        }
        Command command{Command::settings, 0, std::string(), false, 0};
        command.rate = speechdRate(settingNumber(Setting::speechRate));
        command.volume = speechdVolume(settingNumber(Setting::speechVolume));
        command.language = speechdLanguage();
        std::lock_guard<std::mutex> hold(link_->lock);
        link_->commands.push_back(command);
        link_->wake.notify_all();
    }

    int runningState() override {
        if (fellBack()) return fallback_ ? fallback_->runningState() : SPRS_DONE;
        std::lock_guard<std::mutex> hold(link_->lock);
        return link_->outstanding.empty() ? SPRS_DONE : SPRS_IS_SPEAKING;
    }

private:
    // True once the voice speaks through its fallback; makes the switch when the
    // daemon has failed or kept a call waiting too long.
    bool fellBack() {
        if (fellBack_) return true;
        std::deque<Outstanding> unfinished;
        {
            std::lock_guard<std::mutex> hold(link_->lock);
            const int patienceMs = link_->connected ? speechdAnswerTimeoutMs : speechdConnectTimeoutMs;
            const bool hung = link_->busy && Clock::now() - link_->busySince >
                                                  std::chrono::milliseconds(patienceMs);
            if (!link_->failed && !hung) return false;
            if (!link_->connected && !link_->failure.empty())
                consolePrint("No Speech Dispatcher (%s); speaking with espeak-ng.\n",
                            oneLine(link_->failure).c_str());
            else if (!link_->connected)
                consolePrint("Speech Dispatcher did not answer; speaking with espeak-ng.\n");
            else
                consolePrint("Speech Dispatcher stopped answering; speaking with espeak-ng.\n");
            link_->closing = true;
            link_->wake.notify_all();
            unfinished.swap(link_->outstanding);
        }
        fellBack_ = true;
        fallback_.reset(openFallback_ ? openFallback_() : nullptr);
        // What was cut short or never said is said again, in order.
        if (fallback_)
            for (const Outstanding& text : unfinished) fallback_->speak(text.text.c_str(), text.flags);
        return true;
    }

    static std::string oneLine(const std::string& text) {
        std::string line;
        for (char c : text) {
            if (c == '\n' || c == '\r') {
                if (!line.empty() && line.back() != ' ') line += ' ';
            } else {
                line += c;
            }
        }
        while (!line.empty() && (line.back() == ' ' || line.back() == '.')) line.pop_back();
        return line;
    }

    Voice* (*openFallback_)();
    std::shared_ptr<Link> link_;
    std::unique_ptr<Voice> fallback_;
    bool fellBack_ = false;
    unsigned int streams_ = 0;
};

}  // namespace

Voice* openSpeechdVoice(Voice* (*openFallback)()) { return new SpeechdVoice(openFallback); }
