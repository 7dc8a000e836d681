/*
 * Runs one piece of work at a time on a std::thread and brings progress and completion back to the
 * owner's thread through queued calls.
 */
#include "app/window/background_job.h"

#include <QMetaObject>

namespace offdesign {

BackgroundJob::BackgroundJob(QObject* parent) : QObject(parent) {}

BackgroundJob::~BackgroundJob() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

bool BackgroundJob::startWork(Work work, std::function<void()> collect) {
    if (running_) return false;
    // Assigning to a std::thread that is still joinable would terminate the program.
    if (worker_.joinable()) worker_.join();
    running_ = true;
    cancel_ = false;
    collect_ = std::move(collect);
    worker_ = std::thread([this, work = std::move(work)] {
        const Report report = [this](int first, int second) {
            QMetaObject::invokeMethod(
                this, [this, first, second] { emit progressed(first, second); },
                Qt::QueuedConnection);
        };
        work(cancel_, report);
        // Queued after the progress reports, so they arrive first.
        QMetaObject::invokeMethod(this, &BackgroundJob::ended, Qt::QueuedConnection);
    });
    return true;
}

void BackgroundJob::cancel() { cancel_ = true; }

void BackgroundJob::ended() {
    if (worker_.joinable()) worker_.join();
    if (collect_) collect_();
    collect_ = {};
    // Cleared before finished() so that a slot may start new work at once.
    running_ = false;
    emit finished();
}

}  // namespace offdesign
