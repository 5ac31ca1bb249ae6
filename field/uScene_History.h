// The undo and redo history of scenes: each step holds the scene before it and its name.
// Steps of one source (one box being typed into) join into one until the source ends.
#pragma once

#include "uScene.h"

#include <QString>

#include <deque>
#include <optional>

class TSceneHistory {
public:
    // The oldest steps go beyond this many.
    static constexpr int MaxSteps = 200;

    // Before became Current through a change named Name. A non-empty Source joins the change to
    // the previous step of the same source while it is open; a step whose joined change comes
    // back to the content of its scene before is dropped. Clears the redo steps.
    void Record(const TScene& Before, const TScene& Current, const QString& Name, const QString& Source = {});
    // The open source ends: its next change makes a step of its own.
    void EndJoining() { FOpenSource.clear(); }
    void Clear();

    bool CanUndo() const { return !FUndo.empty(); }
    bool CanRedo() const { return !FRedo.empty(); }
    QString UndoName() const { return CanUndo() ? FUndo.back().Name : QString(); }
    QString RedoName() const { return CanRedo() ? FRedo.back().Name : QString(); }
    int UndoCount() const { return int(FUndo.size()); }
    // The scene to show instead of Current, or none when there is no step.
    std::optional<TScene> Undo(const TScene& Current);
    std::optional<TScene> Redo(const TScene& Current);

private:
    struct TStep {
        TScene Scene;
        QString Name;
    };
    // Takes the newest step of From, and puts Current on To under its name.
    std::optional<TScene> Step(std::deque<TStep>& From, std::deque<TStep>& To, const TScene& Current);

    std::deque<TStep> FUndo, FRedo;
    QString FOpenSource;
};
