# A fresh install: a second of play without touching the screen writes none
# of these keys, so each reads as unset (the game falls back to its defaults,
# e.g. MONEY to the settings' startMoney). MONEY is first saved when a finger
# is lifted or the balance changes.
wait 1
print store MONEY
print store BIKE
print store LEVEL
print store PROGRESSION
print store LEVEL_NUMBER
print store WIN_MONEY
print store LATE_GAME
print store CUR_ENEMY
print store RACE_COUNT
print store TUNING_OPEN
print store TOP_SPEED
print store SOUND_ON
expect store MONEY = <unset>
