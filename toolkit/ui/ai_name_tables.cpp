/*
 * Keeps two fixed lists of display names as constant arrays and hands them out as read-only views.
 * Each entry is a string_view onto a string literal, so the names need no allocation and stay
 * valid for the whole run of the program. The arrays are private to this translation unit, which
 * leaves the two accessors as the way in. Since the views are const, a caller that wants another
 * order has to shuffle its own copy or a list of indices. The table lengths are part of the
 * accessors' types, so changing a length affects code that spells those types out.
 */
#include "toolkit/ui/ai_name_tables.h"

#include <iterator>

namespace AINameTables {

namespace {

// Plain arrays rather than std::array: a missing name must fail the size check below instead of
// being filled in with an empty string.
constexpr std::string_view GENERAL[] = {
    // Masculine first names; the first 32 also open the Latin-only table.
    "James", "John", "Robert", "Michael", "William", "David", "Richard", "Joseph", "Thomas",
    "Charles", "Daniel", "Matthew", "Anthony", "Mark", "Paul", "Steven", "Andrew", "Kevin", "Brian",
    "George", "Edward", "Ryan", "Jacob", "Nicholas", "Eric", "Jonathan", "Stephen", "Justin",
    "Scott", "Brandon", "Benjamin", "Samuel", "Gregory", "Alexander", "Patrick", "Frank", "Raymond",
    "Jack", "Dennis", "Tyler", "Aaron", "José", "Adam", "Nathan", "Henry", "Peter", "Zachary",
    "Kyle", "Noah", "Ethan", "Lucas", "Oliver", "Liam", "Mateo", "Hugo", "Leon", "Felix", "Max",
    "Björn", "Søren", "André", "Jonas",
    // Chinese names.
    "王浩然", "李子轩", "张宇航", "刘俊杰", "陈志强", "杨明辉", "赵建国", "黄文博", "周天佑", "吴家乐", "徐嘉豪", "孙立新", "马晨阳",
    "朱一鸣", "胡振华", "郭子豪", "何俊宇", "高远航", "林书航", "罗浩宇",
    // Japanese given names.
    "ひろし", "たかし", "けんた", "だいすけ", "しょうた", "ゆうき", "はると", "そうた", "りく", "かいと", "たくみ",
    // Korean given names.
    "민준", "서준", "도윤", "예준", "시우", "하준", "지호", "주원", "지훈", "현우",
    // Nicknames, then feminine first names.
    "Ace", "Rocket", "Pixel", "Buddy", "Champ", "Sparky", "Ziggy", "Bandit", "Shadow", "Blaze",
    "Comet", "Turbo", "Rascal", "Scout", "Tank", "Dash", "Chip", "Dusty", "Whiz", "Duke", "Nugget",
    "Pepper", "Biscuit", "Sprout", "Mary", "Patricia", "Jennifer", "Linda", "Elizabeth", "Barbara",
    "Susan", "Jessica", "Sarah", "Karen", "Lisa", "Nancy", "Betty", "Sandra", "Margaret", "Ashley",
    "Emily", "Donna", "Michelle", "Carol", "Amanda", "Melissa", "Deborah", "Stephanie", "Rebecca",
    "Laura", "Helen", "Sharon", "Cynthia", "Kathleen", "Amy", "Angela", "Anna", "Emma", "Olivia",
    "Sophia", "Isabella", "Mia", "Charlotte", "Amelia", "Harper", "Evelyn", "Abigail", "Ella",
    "Chloé", "Zoë", "Renée", "Noémie", "Léa", "Inès", "Lucía", "Sofía", "Camila", "Valentina",
    "Freya", "Ingrid", "Astrid", "Greta", "Hannah", "Clara", "Julia",
    // Chinese names (feminine).
    "王雨欣", "李梓涵", "张欣怡", "刘诗涵", "陈思琪", "杨晓雯", "赵雅婷", "黄佳怡", "周梦瑶", "吴静怡", "徐佳琪", "孙语嫣", "马丽娟",
    "朱可欣", "胡心怡", "郭婉清", "何美玲", "高诗琪", "林晓彤", "罗悦彤",
    // Japanese given names (feminine).
    "さくら", "ゆい", "あおい", "ひな", "めい", "りん", "ゆな", "みお", "はるか", "ことね", "あかり",
    // Korean given names (feminine).
    "서연", "지우", "서윤", "하은", "민서", "유나", "수아", "예은", "채원", "하윤",
    // Nicknames, then two first names.
    "Rocket", "Pixel", "Muffin", "Peanut", "Cookie", "Bubbles", "Pebble", "Skipper", "Rusty",
    "Lucky", "Ginger", "Sunny", "Rex", "Jinx", "Bolt", "Bean", "Zippy", "Pickles", "Noodle",
    "Tater", "Sparkle", "Fidget", "Wiggles", "Scooter", "Max", "Yuki",
};

// Opens with the general table's first 32 names, then mixes first names, nicknames and handles.
constexpr std::string_view RESTRICTED[] = {
    "James", "John", "Robert", "Michael", "William", "David", "Richard", "Joseph", "Thomas",
    "Charles", "Daniel", "Matthew", "Anthony", "Mark", "Paul", "Steven", "Andrew", "Kevin", "Brian",
    "George", "Edward", "Ryan", "Jacob", "Nicholas", "Eric", "Jonathan", "Stephen", "Justin",
    "Scott", "Brandon", "Benjamin", "Samuel", "Gregory", "Mary", "Ace", "Patricia", "SkyRunner",
    "Owen", "pixelPanda", "Alexander", "Jennifer", "Rocket", "Linda", "Sprocket", "BlueFox7",
    "tinyTiger", "Patrick", "Elizabeth", "Pixel", "Barbara", "Caleb", "LuckyDuck88", "Wobble",
    "Frank", "Susan", "Buddy", "Jessica", "CoffeeCat", "NightOwl42", "Isaac", "Raymond", "Sarah",
    "Champ", "Karen", "sunnyDays", "Tofu", "Zebra99", "Jack", "Lisa", "Sparky", "Nancy",
    "QuickQuokka", "Miles", "MrWaffles", "Dennis", "Betty", "Ziggy", "Sandra", "Marble",
    "LemonDrop", "ToastyBread", "Tyler", "Margaret", "Bandit", "Ashley", "Theo", "SirPancake",
    "Puddle", "Aaron", "Emily", "Shadow", "Donna", "KiwiKid", "TurboSnail", "Elias", "José",
    "Michelle", "Blaze", "Carol", "DizzyDino", "Cricket", "StarDust7", "Adam", "Amanda", "Comet",
    "Melissa", "WaffleWizard", "Finn", "PaperPlane", "Nathan", "Deborah", "Turbo", "Stephanie",
    "Dumpling", "GreenBean22", "CosmicCarrot", "Henry", "Rebecca", "Rascal", "Laura", "Arthur",
    "HappyHippo", "Pretzel", "Peter", "Helen", "Scout", "Sharon", "SleepyKoala", "Captain_Kale",
    "Victor", "Zachary", "Cynthia", "Tank", "Kathleen", "MossyRock", "Acorn", "PuddleJumper",
    "Kyle", "Amy", "Dash", "Angela", "BraveBadger", "Ruby", "silentLeaf", "Noah", "Anna", "Chip",
    "Emma", "Socks", "RedPanda3", "FrostyMug", "Ethan", "Olivia", "Dusty", "Sophia", "Iris",
    "CrispyToast", "Mittens", "Lucas", "Isabella", "Duke", "Mia", "OrbitOtter", "JellyBean5",
    "Maya", "Oliver", "Charlotte", "Nugget", "Amelia", "MangoTango", "Waffles", "SpeedySloth",
    "Liam", "Harper", "Pepper", "Evelyn", "LazyLlama", "Lily", "CheekyMonkey", "Mateo", "Abigail",
    "Biscuit", "Ella", "Buttons", "ZigZag11", "BouncyBall", "Hugo", "Chloé", "Sprout", "Zoë",
    "Grace", "Marshmallow9", "Tinker", "Leon", "Renée", "Muffin", "Noémie", "ThunderToad",
    "PolarBear12", "Alice", "Felix", "Léa", "Peanut", "Inès", "CandyCloud", "SnowFlake8",
    "BubbleTea", "Max", "Lucía", "Cookie", "Sofía", "Stella", "WindyWillow", "CrimsonKite", "Björn",
    "Camila", "Bubbles", "Valentina", "FuzzyPeach", "Daisy", "PlumPudding", "Søren", "Freya",
    "Pebble", "Ingrid", "SaltyPretzel", "Pancake_Pro", "Hazel", "André", "Astrid", "Skipper",
    "Greta", "DoodleBug", "Player_One", "Guest4821", "Jonas", "Hannah", "Rusty", "Clara", "Violet",
    "xXMapleXx", "lilBobcat", "Julia", "Lucky", "Ginger", "Sunny", "Noodle_Ninja", "Rosa",
    "RubberDuck", "Rex", "Jinx", "Bolt", "Bean", "Tea4Two", "Ready2Go", "1357", "Zippy", "Pickles",
    "Noodle", "Tater", "24680", "31415", "8642", "Sparkle", "Fidget", "Wiggles", "Scooter", "?!?",
    "Player_One", "Yuki",
};

// The array takes its length from its initialiser, so this compares the real number of entries
// with the published count, and adding or removing a name stops the build until GENERAL_COUNT
// follows. It also catches a lost comma: "Ace" "Rocket" would join into the single name
// "AceRocket" and leave 254 entries instead of 255. Entries are counted, not distinct names, so
// the two "Rocket" entries count as two.
static_assert(std::size(GENERAL) == GENERAL_COUNT);
// Only the length is checked here, not the content: swapping one name for another keeps 270
// entries and still builds. The rule that this table holds Latin script only therefore has to be
// kept by hand when names are edited.
static_assert(std::size(RESTRICTED) == RESTRICTED_COUNT);

}  // namespace

// The span picks up its fixed length from the array type, so it matches the return type at compile
// time and carries no length that could disagree at run time. Valid indices run from 0 to 254, and
// the span's operator[] is not required to check them. The size() of an entry counts char units
// rather than letters: in UTF-8 "José" measures 5, so it is no guide to the width of a caption.
std::span<const std::string_view, GENERAL_COUNT> General() { return std::span(GENERAL); }
// An index belongs to the table it was drawn for. Indices 255 to 269 exist only here, and the same
// index can give different names: 33 is "Alexander" in the general table and "Mary" in this one.
std::span<const std::string_view, RESTRICTED_COUNT> Restricted() { return std::span(RESTRICTED); }

}  // namespace AINameTables
