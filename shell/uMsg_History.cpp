// The message history with its cap, and the answer mode of the run.
#include "uMsg.h"

namespace {

TIgnoreAll& Mode()
{
    static TIgnoreAll Current = iaNone;
    return Current;
}

} // namespace

int TMsgHistory::Add(TIgnorePtr Entry)
{
    FItems.push_back(std::move(Entry));
    if (Count() <= MaxCount)
        return -1;
    const int Dropped = DropIndex();
    FItems.erase(FItems.begin() + Dropped);
    return Dropped;
}

// An entry answered for all still answers later questions, and an unanswered one is still
// offered again, so the oldest plainly answered entry goes first.
int TMsgHistory::DropIndex() const
{
    int Unanswered = -1;
    for (int I = 0; I < Count() - 1; ++I) {
        const TIgnore& E = *FItems[std::size_t(I)];
        if (E.Ignore != iaNone)
            continue;
        if (E.Res >= 0)
            return I;
        if (Unanswered < 0)
            Unanswered = I;
    }
    return Unanswered >= 0 ? Unanswered : 0;
}

int TMsgHistory::FirstUnanswered() const
{
    for (int I = 0; I < Count(); ++I)
        if (FItems[std::size_t(I)]->Res < 0)
            return I;
    return -1;
}

TIgnorePtr TMsgHistory::FindSameAnswer(TMessageLevel Level, bool Retry, const QString& Text) const
{
    for (auto It = FItems.rbegin(); It != FItems.rend(); ++It) {
        const TIgnore& E = **It;
        if (E.Ignore != iaNone && E.Retry == Retry && E.MsgType == Level && E.Text == Text)
            return *It;
    }
    return nullptr;
}

TMsgHistory& MsgHistory()
{
    static TMsgHistory History;
    return History;
}

TIgnoreAll AnswerMode()
{
    return Mode();
}

void SetAnswerMode(TIgnoreAll NewMode)
{
    Mode() = NewMode;
}
