# The garage in the headless game: idle readouts, a full rev until stamina
# runs out, and the wallet saved when the finger is lifted.
frames 3
print text SpeedText
print text GearText
print money
expect store MONEY = <unset>
press
wait 1
print text GearText
print text SpeedText
wait 1.5
print text SpeedText
print text TopSpeedText
release
frames 1
print store MONEY
expect money = 100000
print store TOP_SPEED
