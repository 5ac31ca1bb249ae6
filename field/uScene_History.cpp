// Undo and redo of scenes.
#include "uScene_History.h"

void TSceneHistory::Record(const TScene& Before, const TScene& Current, const QString& Name, const QString& Source)
{
    FRedo.clear();
    if (!Source.isEmpty() && Source == FOpenSource && !FUndo.empty()) {
        if (FUndo.back().Scene.SameContent(Current)) {
            FUndo.pop_back();
            FOpenSource.clear();
        }
        return;
    }
    FOpenSource = Source;
    FUndo.push_back({Before, Name});
    if (int(FUndo.size()) > MaxSteps)
        FUndo.pop_front();
}

void TSceneHistory::Clear()
{
    FUndo.clear();
    FRedo.clear();
    FOpenSource.clear();
}

std::optional<TScene> TSceneHistory::Undo(const TScene& Current)
{
    if (FUndo.empty())
        return std::nullopt;
    TStep Step = std::move(FUndo.back());
    FUndo.pop_back();
    FRedo.push_back({Current, Step.Name});
    FOpenSource.clear();
    return Step.Scene;
}

std::optional<TScene> TSceneHistory::Redo(const TScene& Current)
{
    if (FRedo.empty())
        return std::nullopt;
    TStep Step = std::move(FRedo.back());
    FRedo.pop_back();
    FUndo.push_back({Current, Step.Name});
    FOpenSource.clear();
    return Step.Scene;
}
