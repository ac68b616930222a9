/*
 * Expands a compact table of squads into full player records. Each row gives a role, a hand, a
 * match count and two skills from 0 to 1; MakePlayer derives the career figures from these,
 * MakeTeam collects the players in row order, and MakeRoster collects the teams. There is no
 * random source: small differences between players come from a hash of the name, so each build
 * gives the same figures, and renaming a player can change his strike rate, best score and bowling
 * average.
 */
#include "content/roster/roster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace content {
namespace {

// One-letter aliases keep each player on one short row. B is a batsman and W a bowler, so the two
// are easy to mix up when editing.
constexpr playerType B = playerType::batsman;
constexpr playerType K = playerType::keeper;
constexpr playerType A = playerType::both;  // all-rounder
constexpr playerType W = playerType::bowler;
constexpr playingStyle R = playingStyle::rightHand;
constexpr playingStyle L = playingStyle::leftHand;
constexpr bool C = true;  // captain
// Fills the captain column for everyone else, so that the C stands out.
constexpr bool _ = false;

// What a scout would write down; the career figures follow from it.
struct Row {
  const char* name;
  playerType type;
  playingStyle hand;
  bool captain;
  int matches;
  float batting;  // 0 to 1
  float bowling;  // 0 to 1
};

// A small stable spread, so two players of equal skill do not share every figure.
std::uint32_t Spread(std::string_view name) {
  // This is 32-bit FNV-1a. The multiplication is meant to wrap, which is well defined for unsigned
  // values, and the cast to unsigned char keeps bytes above 127 from being sign-extended, so the
  // result does not depend on the platform's char type.
  std::uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

// Rounds to two decimals in double and narrows to float only at the end; halves go away from zero.
float Round2(double v) {
  return static_cast<float>(std::round(v * 100) / 100);
}

// The order inside matters: innings give dismissals, dismissals give runs, and the average is then
// worked back from the rounded runs so that the stored figures agree with each other.
PlayerDetail MakePlayer(const Row& row) {
  PlayerDetail p;
  p.playerName = row.name;
  p.isCaptain = row.captain;
  p.handType = row.hand;
  p.playerType = row.type;
  const std::uint32_t spread = Spread(row.name);

  // Batting: tail-enders bat less often, and the average climbs steeply with skill
  // (about 9 at 0.3, 23 at 0.55, 50 at 0.9).
  const double inningsShare = row.type == W ? 0.55 : row.type == B ? 0.95 : 0.85;
  BattingDetail& bat = p.battingDetail;
  bat.matches = row.matches;
  // The floor of one, here and for dismissals, keeps the division for the average valid even with
  // zero matches. Example: a batsman with 196 matches has 186 innings (186.2 rounded) and 162
  // dismissals (161.82 rounded); the remaining innings count as not out.
  bat.innings = std::max(1, static_cast<int>(std::lround(row.matches * inningsShare)));
  const int dismissals = std::max(1, static_cast<int>(std::lround(bat.innings * 0.87)));
  const double average = 60.0 * std::pow(row.batting, 1.6);
  // At skill 0.91 the target average is about 51.6, which over 162 dismissals gives 8359 runs.
  bat.runs = static_cast<int>(std::lround(average * dismissals));
  bat.battingAvg = Round2(static_cast<double>(bat.runs) / dismissals);
  // The hash adds 0 to 4, and an all-rounder gets 6 more for hitting faster. A batsman at 0.91
  // lands between 96.58 and 100.58.
  bat.strikeRate = Round2(62 + 38 * row.batting + (row.type == A ? 6 : 0) + spread % 5);
  // Fifties begin above skill 0.4 and hundreds above 0.62; without the clamp to zero, weaker
  // players would get negative counts. With 186 innings at 0.91 this gives 30 fifties and 11
  // hundreds.
  bat.halfCenturies =
      static_cast<int>(std::lround(bat.innings * std::max(0.0, row.batting - 0.4) * 0.32));
  bat.centuries =
      static_cast<int>(std::lround(bat.innings * std::max(0.0, row.batting - 0.62) * 0.2));
  // The best score has to fit the counts above: 100 to 169 with a hundred, 50 to 99 with only
  // fifties, otherwise about 2.2 times the average plus 0 to 11. A bowler at 0.31 averages about
  // 9.2, so his best is 20 to 31.
  int best = bat.centuries > 0       ? 100 + static_cast<int>(spread % 70)
             : bat.halfCenturies > 0 ? 50 + static_cast<int>(spread % 50)
                                     : static_cast<int>(std::lround(average * 2.2) + spread % 12);
  // One innings cannot exceed the career total, which matters for players with very few matches.
  bat.bestScore = std::min(best, bat.runs);
  bat.skillPercentage = row.batting;

  // Bowling: wickets per match by role; a player with no wicket has no average.
  const double wicketsPerMatch = row.type == W   ? 1.9 * row.bowling
                                 : row.type == A ? 1.3 * row.bowling
                                 : row.type == B ? 0.3 * row.bowling
                                                 : 0.0;
  BowlingDetail& bowl = p.bowlingDetail;
  bowl.matches = row.matches;
  // A bowler rated 0.84 over 110 matches takes 176 wickets (175.56 rounded). A keeper's factor is
  // zero, so he has none whatever his skill.
  bowl.wickets = static_cast<int>(std::lround(row.matches * wicketsPerMatch));
  // Lower is better here: skill 0.84 gives 25.48 plus 0 to 4 from the hash. Zero stands for no
  // average, so a reader must look at the wickets before ranking by it.
  bowl.bowlingAvg = bowl.wickets > 0 ? Round2(21 + (1 - row.bowling) * 28 + spread % 5) : 0;
  bowl.skillPercentage = row.bowling;
  return p;
}

// Row order becomes the order of the players in the team.
CountryDetail MakeTeam(const char* country, std::initializer_list<Row> rows) {
  CountryDetail team;
  team.countryName = country;
  for (const Row& row : rows) team.players.push_back(MakePlayer(row));
  return team;
}

}  // namespace

// Each squad below has four batsmen, a keeper, two all-rounders and four bowlers, with exactly one
// captain. Nothing enforces this, so an edited squad has to keep it by hand. Team names and their
// order match the kit table, and a team added or renamed here needs the same change there.
CricketDetail MakeRoster() {
  CricketDetail roster;
  auto& teams = roster.countryAndPlayer;
  // name, role, hand, captain, matches, batting, bowling
  // clang-format off
  teams.push_back(MakeTeam("India", {
      {"Aditya Rangnekar", B, R, _, 142, 0.88f, 0.10f},
      {"Vikram Sethuraman", B, L, C, 196, 0.91f, 0.05f},
      {"Nikhil Bhandarkar", B, R, _, 88, 0.80f, 0.12f},
      {"Rohan Elangovan", B, L, _, 61, 0.74f, 0.15f},
      {"Siddharth Mhatre", K, R, _, 120, 0.66f, 0.00f},
      {"Pranav Talwalkar", A, R, _, 97, 0.60f, 0.62f},
      {"Ishaan Purohit", A, L, _, 54, 0.52f, 0.58f},
      {"Harsh Nambiar", W, R, _, 110, 0.31f, 0.84f},
      {"Kunal Dhillon", W, L, _, 73, 0.26f, 0.79f},
      {"Mihir Chaturvedi", W, R, _, 46, 0.22f, 0.72f},
      {"Yash Karandikar", W, R, _, 38, 0.24f, 0.75f},
  }));
  teams.push_back(MakeTeam("Australia", {
      {"Callum Brierley", B, R, C, 178, 0.90f, 0.08f},
      {"Hamish Treloar", B, L, _, 131, 0.86f, 0.06f},
      {"Lachlan Pettigrew", B, R, _, 94, 0.79f, 0.18f},
      {"Declan Morrow", B, R, _, 52, 0.71f, 0.10f},
      {"Bailey Kinsella", K, R, _, 108, 0.64f, 0.00f},
      {"Fraser Wexley", A, R, _, 86, 0.62f, 0.60f},
      {"Jarrah Coulthard", A, L, _, 47, 0.55f, 0.57f},
      {"Brody Lindqvist", W, R, _, 124, 0.29f, 0.86f},
      {"Toby Rendell", W, L, _, 81, 0.25f, 0.80f},
      {"Riley Ashcombe", W, R, _, 59, 0.23f, 0.76f},
      {"Angus Fairweather", W, R, _, 33, 0.21f, 0.70f},
  }));
  teams.push_back(MakeTeam("England", {
      {"Oliver Pennington", B, R, _, 123, 0.85f, 0.07f},
      {"Harry Whitcombe", B, L, C, 165, 0.89f, 0.12f},
      {"George Ashdown", B, R, _, 77, 0.78f, 0.09f},
      {"Alfie Carrow", B, R, _, 41, 0.70f, 0.16f},
      {"Freddie Lowther", K, R, _, 99, 0.63f, 0.00f},
      {"Thomas Hebblethwaite", A, R, _, 112, 0.61f, 0.64f},
      {"Edward Marchbanks", A, L, _, 58, 0.53f, 0.55f},
      {"Jack Saltonstall", W, R, _, 134, 0.28f, 0.85f},
      {"William Ormerod", W, L, _, 69, 0.24f, 0.77f},
      {"Charlie Fenwick", W, R, _, 50, 0.27f, 0.73f},
      {"Samuel Brackley", W, R, _, 29, 0.20f, 0.69f},
  }));
  teams.push_back(MakeTeam("Pakistan", {
      {"Haris Shahnawaz", B, R, _, 109, 0.84f, 0.11f},
      {"Zubair Khattak", B, L, _, 87, 0.81f, 0.05f},
      {"Adeel Mirani", B, R, C, 171, 0.90f, 0.14f},
      {"Saad Qaiser", B, R, _, 44, 0.72f, 0.08f},
      {"Talha Durrani", K, R, _, 116, 0.65f, 0.00f},
      {"Junaid Sheraz", A, R, _, 92, 0.58f, 0.66f},
      {"Moiz Baloch", A, L, _, 63, 0.50f, 0.61f},
      {"Hamza Lodhi", W, L, _, 128, 0.27f, 0.88f},
      {"Waleed Farooqi", W, R, _, 74, 0.30f, 0.81f},
      {"Owais Chandio", W, R, _, 55, 0.22f, 0.78f},
      {"Arsalan Khokhar", W, R, _, 31, 0.21f, 0.71f},
  }));
  // The keeper here shows how close the threshold for hundreds is: at 0.67 his 88 innings give
  // 0.88, rounded to one hundred, so his best score moves into the range from 100 up. At 0.62 he
  // would have none.
  teams.push_back(MakeTeam("South Africa", {
      {"Pieter van Wyngaard", B, R, _, 138, 0.87f, 0.06f},
      {"Thabo Mokwena", B, R, C, 159, 0.89f, 0.10f},
      {"Ruan Steenkamp", B, L, _, 83, 0.80f, 0.13f},
      {"Sipho Dlamuka", B, R, _, 49, 0.73f, 0.09f},
      {"Jaco Oosthuysen", K, R, _, 104, 0.67f, 0.00f},
      {"Lwazi Sebego", A, R, _, 79, 0.59f, 0.63f},
      {"Dewald Kritzinger", A, L, _, 57, 0.54f, 0.59f},
      {"Mpho Letsoalo", W, R, _, 121, 0.26f, 0.87f},
      {"Hennie Badenhorst", W, L, _, 90, 0.29f, 0.79f},
      {"Siyabonga Ntuli", W, R, _, 62, 0.23f, 0.76f},
      {"Francois Vermaak", W, R, _, 35, 0.20f, 0.70f},
  }));
  teams.push_back(MakeTeam("New Zealand", {
      {"Finn Ratcliffe", B, L, C, 167, 0.88f, 0.09f},
      {"Jordan Tamatea", B, R, _, 118, 0.84f, 0.07f},
      {"Logan McAllister", B, R, _, 72, 0.77f, 0.14f},
      {"Cooper Haverfield", B, R, _, 40, 0.69f, 0.11f},
      {"Ethan Pohatu", K, R, _, 101, 0.62f, 0.00f},
      {"Blair Kennaway", A, R, _, 95, 0.60f, 0.61f},
      {"Nikau Whaanga", A, L, _, 51, 0.51f, 0.56f},
      {"Reuben Galbraith", W, L, _, 126, 0.28f, 0.85f},
      {"Hayden Muirhead", W, R, _, 84, 0.25f, 0.78f},
      {"Quinn Tavendale", W, R, _, 56, 0.24f, 0.74f},
      {"Oscar Pennell", W, R, _, 30, 0.21f, 0.68f},
  }));
  teams.push_back(MakeTeam("Sri Lanka", {
      {"Kasun Wijeratne", B, L, C, 174, 0.89f, 0.12f},
      {"Chathura Abeysekera", B, R, _, 115, 0.83f, 0.08f},
      {"Isuru Weerakkody", B, R, _, 80, 0.78f, 0.15f},
      {"Sahan Ranaweera", B, R, _, 43, 0.70f, 0.10f},
      {"Pasan Ilangakoon", K, R, _, 107, 0.64f, 0.00f},
      {"Ravindu Samarasekara", A, R, _, 89, 0.57f, 0.65f},
      {"Dinith Liyanapathirana", A, L, _, 60, 0.52f, 0.62f},
      {"Thilan Amarakoon", W, L, _, 119, 0.27f, 0.86f},
      {"Kavindu Hettiarachchi", W, R, _, 76, 0.30f, 0.80f},
      {"Supun Wanniarachchi", W, R, _, 53, 0.23f, 0.75f},
      {"Hasitha Jayakody", W, R, _, 34, 0.20f, 0.71f},
  }));
  teams.push_back(MakeTeam("West Indies", {
      {"Desmond Alleyne", B, R, C, 162, 0.87f, 0.13f},
      {"Jamal Greaves", B, L, _, 127, 0.85f, 0.06f},
      {"Tariq Cumberbatch", B, R, _, 85, 0.79f, 0.17f},
      {"Andre Fontenelle", B, L, _, 48, 0.72f, 0.09f},
      {"Nkosi Springer", K, R, _, 103, 0.63f, 0.00f},
      {"Rashidi Babb", A, R, _, 98, 0.63f, 0.60f},
      {"Kirk Thornhill", A, L, _, 64, 0.55f, 0.58f},
      {"Devon Mapp", W, R, _, 122, 0.29f, 0.84f},
      {"Leon Chadderton", W, L, _, 78, 0.26f, 0.79f},
      {"Jerome Waldron", W, R, _, 57, 0.22f, 0.75f},
      {"Orlando Gittens", W, R, _, 36, 0.21f, 0.70f},
  }));
  teams.push_back(MakeTeam("Bangladesh", {
      {"Arif Talukder", B, R, C, 158, 0.86f, 0.11f},
      {"Nayeem Bhuiyan", B, L, _, 113, 0.83f, 0.07f},
      {"Farhan Mazumder", B, R, _, 76, 0.76f, 0.12f},
      {"Imtiaz Sarkar", B, L, _, 42, 0.68f, 0.10f},
      {"Jubayer Khondoker", K, R, _, 97, 0.61f, 0.00f},
      {"Rakibul Siddique", A, L, _, 91, 0.58f, 0.66f},
      {"Mahir Matin", A, R, _, 55, 0.50f, 0.57f},
      {"Ashik Munshi", W, L, _, 117, 0.25f, 0.85f},
      {"Tarek Pramanik", W, R, _, 71, 0.28f, 0.78f},
      {"Sohel Mridha", W, R, _, 52, 0.22f, 0.73f},
      {"Anik Dewan", W, R, _, 27, 0.20f, 0.68f},
  }));
  // Role weighs more than skill for wickets: the all-rounder at 0.67 takes about 0.87 a match, the
  // bowler at 0.72 about 1.37.
  teams.push_back(MakeTeam("Afghanistan", {
      {"Zahir Ahmadzai", B, R, C, 149, 0.86f, 0.14f},
      {"Farid Safi", B, L, _, 102, 0.82f, 0.09f},
      {"Wahid Popalzai", B, R, _, 70, 0.75f, 0.16f},
      {"Bilal Nasery", B, R, _, 39, 0.67f, 0.08f},
      {"Shafiq Amiri", K, R, _, 93, 0.60f, 0.00f},
      {"Nawab Hotak", A, R, _, 88, 0.59f, 0.67f},
      {"Jawed Kakar", A, L, _, 61, 0.53f, 0.63f},
      {"Haroon Sherzad", W, L, _, 114, 0.26f, 0.88f},
      {"Omid Sultani", W, R, _, 80, 0.29f, 0.82f},
      {"Nasim Wardak", W, R, _, 58, 0.23f, 0.77f},
      {"Yama Kohistani", W, R, _, 32, 0.21f, 0.72f},
  }));
  // clang-format on
  return roster;
}

}  // namespace content
