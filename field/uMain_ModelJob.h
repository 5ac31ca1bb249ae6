// Figures of the model computed on a helper thread far below the window's priority and shown on
// the window's thread when ready: only those of the newest request, and only while the model is
// still of the generation they were computed from. A change of the scene never waits for them.
#pragma once

#include "uMain_Model.h"
#include "uNewestJob.h"

#include <QObject>

#include <functional>

template <typename TResult>
class TModelJob {
public:
    using TCompute = std::function<TResult(const TFieldModel& Copy)>;
    using TShow = std::function<void(const TResult& Result)>;

    // Show runs on the thread of Context, and not at all once Context is gone.
    explicit TModelJob(QObject& Context) : FContext(Context) {}

    // Computes Compute(a copy of Model) on the helper and hands the result to Show, unless a
    // later Start or Cancel came first or Model was rebuilt meanwhile. Model must outlive the
    // Context.
    void Start(const TFieldModel& Model, TCompute Compute, TShow Show)
    {
        const quint64 Request = ++FRequests;
        TFieldModel Copy = Model;
        // The copy is the helper's own; nothing of the window is called from there.
        Copy.OnBuilt = nullptr;
        FJob.Post([this, &Model, Request, Copy = std::move(Copy), Compute = std::move(Compute),
                   Show = std::move(Show)](const TNewestJob::TStale& Stale) {
            TResult Result = Compute(Copy);
            if (Stale())
                return;
            QMetaObject::invokeMethod(
                &FContext,
                [this, &Model, Request, Generation = Copy.Generation, Result = std::move(Result), Show] {
                    if (Request == FRequests && Model.Generation == Generation)
                        Show(Result);
                },
                Qt::QueuedConnection);
        });
    }
    // No result of an earlier Start is shown any more.
    void Cancel()
    {
        ++FRequests;
        FJob.Drop();
    }
    // The helper is still computing (its result may then wait for the window's thread).
    bool Busy() const { return FJob.Busy(); }

private:
    QObject& FContext;
    // Counts the requests on the window's thread.
    quint64 FRequests = 0;
    // Far below the window and the picture: the figures take what processor time is left.
    TNewestJob FJob{19};
};
