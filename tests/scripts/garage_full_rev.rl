# A full rev of the shipped garage with every readout printed along the way:
# the dyno model, its readouts and the wallet must not drift.
# A fresh bike earns 1 a tick: the run pays 12 ticks before stamina cuts it.
frames 3
press
wait 0.5
print text SpeedText
print text GearText
print text RpmText
wait 0.5
print text SpeedText
print text GearText
print text RpmText
wait 1
print text SpeedText
print text GearText
print text RpmText
wait 2
print text SpeedText
print text GearText
print text RpmText
print text TopSpeedText
print text Accel0to60Text
print text Accel60to120Text
print money
release
wait 2
print text SpeedText
print text GearText
print text RpmText
print money
print store MONEY
print store TOP_SPEED
