// The authored tuning records of the battle and of the coin economy. They are filled from
// assets/data/settings.json and assets/data/enemy_stats.json at start-up and never change after;
// the code holds no defaults for them, so every field is read from the file.
#pragma once
#include <cstdint>

#include "game/levels/level_scriptable.h"

struct ClientGameplaySettings {
    bool aiRespawn;                      // a dead friendly is replaced instead of failing the stage
    float minDrawingLength;              // a stroke must be strictly longer than this to arm someone
    int showUpgradePanelAfterXFails;
    int minNumClashesToEnable;           // clashes without damage before each clash weakens the swing
    float swingSpeedReduction;
    float minStalemateSwingSpeed;
    float knockbackForceReduction;
    float minStalemateKnockBack;
    float enemyDamageIncrease;
    float enemyDamageDecrease;
    float enemyMinDamageValue;           // despite the name, the upper limit of the damage bonus
    float enemyHealthIncrease;
    float enemyHealthDecrease;
    float enemyMinHealthValue;           // the upper limit of the health bonus
    float enemyWinIncreaseMultiplier;
};

struct ClientAiSettings {
    float minMovementSpeed;              // at weapon weight 0
    float maxMovementSpeed;              // at weapon weight 1
    float defaultMovementSpeed;
    float minSwingSpeed;
    float maxSwingSpeed;
    float defaultSwingSpeed;
    float minSwingAngle;                 // degrees
    float maxSwingAngle;
    float defaultSwingAngle;
    float baseAiHealth;
    float enemyHealthIncreasePerLevel;   // carried, not read
    float friendlyHealthPerPowerLevel;   // carried, not read
    float damageMultiplier;              // carried, not read
    float baseDamageAmount;
    float knockbackForce;                // world units per frame
    float knockBackTime;                 // seconds
    float maxDistanceForWeight;          // stroke length that maps to the end of the weight curve
};

struct ClientEconomySettings {
    int64_t baseEarningsPerKill;
    float killIncreaseValue;
    int64_t baseEarningsForWin;
    float winIncreaseValue;
    int64_t baseEarningsForFail;
    float failIncreaseValue;
};

struct EnemyAiDefaultStats {
    LevelScriptable::Weapons soldierType;
    float soldierDefaultHealth;
    float soldierDefaultDamage;
    float soldierDefaultMovementSpeed;
    float soldierDefaultSwingSpeed;
    float soldierDefaultSwingAngle;      // degrees
};
