// Rating differences, expected scores, rating change and performance.
#include "uEloFunctions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Rating difference for the score fractions 1.00, 0.99, …, 0.50.
constexpr int Differences[51] = {
    765, 677, 589, 538, 501, 470, 444, 422, 401, 383, 368, 351, 336, 322, 309, 296, 284,
    273, 262, 251, 240, 230, 220, 211, 202, 193, 184, 175, 166, 158, 149, 141, 133, 125,
    117, 110, 102, 95,  87,  80,  72,  65,  57,  50,  43,  36,  29,  21,  14,  7,   0};

// The difference for a score of Percent hundredths (0..100).
long double DifferenceOfPercent(int Percent)
{
    // The table holds the upper half, and lower scores mirror it with the sign turned: 75 reads
    // entry 25 and gives 193, 25 reads the same entry and gives -193. Percent must stay within 0
    // to 100, or the index leaves the table.
    return Percent >= 50 ? Differences[100 - Percent] : -Differences[Percent];
}

struct TGame {
    long double Rating;
    long double Score;
};

// The (rating, score) pairs from position First on whose rating is positive.
std::vector<TGame> RatedGames(const TArgs& Args, size_t First)
{
    std::vector<TGame> Games;
    // Testing I + 1 keeps both reads of a pair inside Args, so a last argument without a partner
    // is skipped.
    for (size_t I = First; I + 1 < Args.size(); I += 2)
        if (Scalar(Args[I]) > 0)
            Games.push_back({Scalar(Args[I]), Scalar(Args[I + 1])});
    return Games;
}

// Even count: (Coef; own rating; pairs...) gives the rating change.
TVector RatingChange(const TArgs& Args)
{
    const long double Own = Scalar(Args[1]);
    long double Ratings = 0, Scores = 0;
    const std::vector<TGame> Games = RatedGames(Args, 2);
    for (const TGame& Game : Games) {
        // An opponent more than 300 points weaker counts as exactly 300 weaker: for an own rating
        // of 2000, a 1500 player enters the average as 1700.
        Ratings += std::max(Game.Rating, Own - 300);
        Scores += Game.Score;
    }
    // No opponent with a positive rating means no average; leaving here avoids a division by zero
    // and gives an empty result.
    if (Games.empty())
        return {};
    const long double Count = Games.size();
    const long double Expected = EloScore(Own - RoundToInt64(Ratings / Count));
    // The expected total is rounded to hundredths before it is compared. For 2000 against 1900 and
    // 1800 the average is 1850 and the difference 150, nearest to the table's 149, so 0.70 per
    // game and 1.40 in total; scoring 1.5 with coefficient 20 gives a change of 2.
    const long double ExpectedTotal = RoundToInt64(Expected * Count * 100) / 100.0L;
    return {(Scores - ExpectedTotal) * RoundToInt64(Scalar(Args[0]))};
}

// Odd count: (own rating; pairs...) gives the performance; the own rating is not used.
TVector Performance(const TArgs& Args)
{
    long double Ratings = 0, Scores = 0;
    const std::vector<TGame> Games = RatedGames(Args, 1);
    for (const TGame& Game : Games) {
        Ratings += Game.Rating;
        Scores += Game.Score;
    }
    if (Games.empty())
        return {};
    const long double Count = Games.size();
    // Unlike RatingChange, weak opponents are averaged at their real rating. An average of 1850
    // and 1.5 points from 2 games give 1850 + 193 = 2043.
    return {RoundToInt64(Ratings / Count) + EloDifference(Scores / Count)};
}

void EloFunction(const TArgs& Args, TVector& Result)
{
    if (Args.empty())
        return;
    const long double Difference = EloDifference(Scalar(Args.back()));
    // A lone argument is a score with no ratings to combine, so 0.75 gives 193 directly; the
    // division below would have a divisor of zero.
    if (Args.size() == 1) {
        Result = {Difference};
        return;
    }
    long double Ratings = 0;
    for (size_t I = 0; I + 1 < Args.size(); ++I)
        Ratings += Scalar(Args[I]);
    Result = {(Ratings + Difference) / (Args.size() - 1)};
}

void ArcEloFunction(const TArgs& Args, TVector& Result)
{
    long double Sum = 0;
    // All arguments are added up as one difference, so 100 and 50 give the same 0.70 as 150, and
    // no arguments give 0.50.
    for (const TVector& X : Args)
        Sum += Scalar(X);
    Result = {EloScore(Sum)};
}

void EloChangeFunction(const TArgs& Args, TVector& Result)
{
    // The parity of the argument count picks the formula, whichever of the three registered names
    // was used. With fewer than three arguments Result is left as it came.
    if (Args.size() >= 3)
        Result = Args.size() % 2 == 0 ? RatingChange(Args) : Performance(Args);
}

} // namespace

long double EloDifference(long double Score)
{
    // NaN fails both comparisons below and would reach the conversion to int, so it is handed back
    // first.
    if (std::isnan(Score))
        return Score;
    if (Score <= 0)
        return -Differences[0];
    if (Score >= 1)
        return Differences[0];
    // Score lies strictly between 0 and 1 here, so the rounded percentage stays within the 0 to
    // 100 that the table lookup needs.
    return DifferenceOfPercent(static_cast<int>(RoundToInt64(Score * 100)));
}

long double EloScore(long double Difference)
{
    if (std::isnan(Difference))
        return Difference;
    // Beyond the table's ends every distance would be infinite; the nearest end is the answer.
    const long double Target = std::clamp<long double>(Difference, -Differences[0], Differences[0]);
    int Best = 0;
    // Percentages are tried upwards and only a strictly smaller distance replaces Best. A
    // difference of 10.5 lies midway between 7 (0.51) and 14 (0.52) and therefore gives 0.51.
    for (int Percent = 1; Percent <= 100; ++Percent)
        if (std::fabs(DifferenceOfPercent(Percent) - Target)
            < std::fabs(DifferenceOfPercent(Best) - Target))
            Best = Percent;
    return Best / 100.0L;
}

void RegisterEloFunctions(TFunctionTable& Table)
{
    const QString Group = QStringLiteral("Chess");
    RegisterFunction(Table, Group, "Elo", EloFunction,
                     "Probably Elo difference for result <0..1>.");
    RegisterFunction(Table, Group, "ArcElo", ArcEloFunction,
                     "Probably result <0..1> for Elo difference.");
    RegisterFunction(Table, Group, "EloC", EloChangeFunction,
                     "(Coef.; Your elo; 1st opponent elo; 1st opponent result; 2nd opponent elo; "
                     "2nd opponent result...)");
    RegisterFunction(Table, Group, "EloDif", EloChangeFunction,
                     "(Coef.; Your elo; 1st opponent elo; 1st opponent result; 2nd opponent elo; "
                     "2nd opponent result...)");
    RegisterFunction(Table, Group, "EloPerfo", EloChangeFunction,
                     "Return Elo performance (Your elo; 1st opponent elo; 1st opponent result; "
                     "2nd opponent elo; 2nd opponent result...)");
}
