#pragma once
// Long work (a sweep of modes, a fit of the flow path) on a thread of its own, so that the window
// stays alive, reported back on the thread that owns the object: its progress, then its end.

#include <QObject>
#include <atomic>
#include <functional>
#include <thread>

namespace offdesign {

class BackgroundJob : public QObject {
    Q_OBJECT

  public:
    // Two counts of the work's progress, as its progress dialog shows them.
    using Report = std::function<void(int, int)>;
    // The work, given the flag that asks it to stop and its report of progress.
    using Work = std::function<void(const std::atomic<bool>& cancel, const Report& report)>;

    explicit BackgroundJob(QObject* parent = nullptr);
    ~BackgroundJob() override;  // asks running work to stop and waits for it

    bool isRunning() const { return running_; }

  public slots:
    void cancel();

  signals:
    void progressed(int first, int second);
    void finished();

  protected:
    // Starts `work` unless work is running; `collect` runs on the owning thread once the work
    // has ended, before finished() is emitted.
    bool startWork(Work work, std::function<void()> collect);

  private:
    void ended();

    std::thread worker_;
    std::atomic<bool> cancel_{false};
    std::function<void()> collect_;
    bool running_ = false;
};

}  // namespace offdesign
