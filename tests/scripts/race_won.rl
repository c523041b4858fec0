# A player past the tutorial wins a race and takes the plain prize. The bike
# gets exactly the upgrades the first race demands (2: stamina and power), so
# its time is the level's base time, the enemy's too, and the difference
# reads "0s" without a sign: the enemy's extra 0.04 s of run decides it.
# The win screen shows the prize on the plain collect and the roulette's
# multiplied amount on the advert collect; the plain collect pays the prize
# once, the win is stored (one win toward the next bike, a new enemy drawn
# for the next race), and the analytics show the level's start and its
# completion.
frames 3
tap UpgradeStaminaButton
tap UpgradePowerButton
frames 1
print text RaceDifficultyText
print money
tap RaceButton
print active RaceScreen
print active MainScreen
print active WalletPanel
print store CUR_ENEMY
# The countdown: "3" at 1.5 s, "GO!" at 4.5 s; the race is decided about
# 6.5 s later and its result shows 0.3 s after that.
wait 1.5
expect text CounterText = 3
wait 3
expect text CounterText = GO!
wait 7
expect active WinScreen = true
expect active WinButtons = false
expect text PlayerTimeText = 13s
expect text EnemyTimeText = 13s
expect text DifferenceText = 0s
expect text WinMoneyText = 300
expect store PROGRESSION = 1
expect store CUR_ENEMY = 0
# The collect buttons show 2 s after the result.
wait 2
expect active WinButtons = true
print text MultiplierText
print text RouletteCountText
print money
tap WinClaimButton
# A second press within the second the collect is locked pays nothing more.
tap WinClaimButton
frames 1
print money
expect active WalletPanel = true
wait 1
expect active MainScreen = true
expect active WinScreen = false
print text RaceDifficultyText
print events
