# A part bought from the tuning screen: the first visit points the finger at
# the first part a second after opening; the part's button charges its price
# and shows it fitted; the way back returns to the garage.
frames 3
tap TuningButton
expect active TuningScreen = true
expect active UpgradesPanel = false
wait 1
expect active TutorialFinger = true
expect store TUNING_OPEN = 1
print text TunePart1Price
print money
tap TunePart1Button
frames 1
print money
print text TunePart1Price
tap TuningBackButton
expect active MainScreen = true
expect active TuningScreen = false
