# A fresh game through the tutorial to its end. The gift is offered (at once
# with 25 coins or more, else after 14.5 idle seconds); taking it opens the
# stamina button only, then each first level opens the next button: power,
# income, the race. The gift pays exactly those three levels, and the first
# race, which demands one level of stamina and one of power, is won; its end
# shows the tuning button and opens every button, and 1.4 s after the money
# is taken the finger taps the tuning button once and the tutorial is done.
# The new player goes on: a part bought with the prize on the tuning screen,
# then a boost through a rewarded advert.
wait 15
expect active StartMoneyOffer = true
expect active TutorialBackdrop = true
print money
tap StartMoneyButton
expect active StartMoneyOffer = false
expect store TUTOR_STATE = 0
print money
tap UpgradeStaminaButton
expect store TUTOR_STATE = 1
tap UpgradePowerButton
expect store TUTOR_STATE = 2
tap UpgradeIncomeButton
expect store TUTOR_STATE = 3
print money
expect active TuningButton = false
tap RaceButton
wait 20
expect active WinScreen = true
print text DifferenceText
wait 2
tap WinClaimButton
wait 1.3
expect store TUTOR_STATE = 3
wait 0.2
expect store TUTOR_STATE = 4
expect active TutorialFinger = true
expect active TuningButton = true
expect active TutorialBackdrop = false
expect store RACE_COUNT = 1
print money
# Every button is open now. The first won race put the boost offers up.
expect active BoostStaminaOffer = true
expect active BoostIncomeOffer = true
# The prize buys the wheels on the tuning screen (on the shipped values it
# pays exactly their price).
tap TuningButton
expect active TuningScreen = true
print text TunePart1Price
tap TunePart1Button
frames 1
print money
tap TuningBackButton
expect active MainScreen = true
# The income boost through a rewarded advert, watched to its end.
ads rewarded ready
ads reward grant
tap BoostIncomeButton
wait 10
expect active AdOverlay = false
expect active BoostIncomeOffer = false
expect active BoostIncomeIndicator = true
