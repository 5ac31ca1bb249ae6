// Undo and redo of scenes.
#include "uScene_History.h"

void TSceneHistory::Record(const TScene& Before, const TScene& Current, const QString& Name, const QString& Source)
{
    FRedo.clear();
    // The open step already holds the scene before the first keystroke, so nothing is pushed:
    // typing 1, 12, 123 leaves one step.
    if (!Source.isEmpty() && Source == FOpenSource && !FUndo.empty()) {
        if (FUndo.back().Scene.SameContent(Current)) {
            FUndo.pop_back();
            FOpenSource.clear();
        }
        return;
    }
    FOpenSource = Source;
    FUndo.push_back({Before, Name});
    // The 201st step pushes out the oldest.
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
    return Step(FUndo, FRedo, Current);
}

std::optional<TScene> TSceneHistory::Redo(const TScene& Current)
{
    return Step(FRedo, FUndo, Current);
}

std::optional<TScene> TSceneHistory::Step(std::deque<TStep>& From, std::deque<TStep>& To, const TScene& Current)
{
    if (From.empty())
        return std::nullopt;
    TStep Taken = std::move(From.back());
    From.pop_back();
    // The scene being left goes to the other stack under the same name, so the opposite command
    // can return to it.
    To.push_back({Current, Taken.Name});
    FOpenSource.clear();
    return Taken.Scene;
}
