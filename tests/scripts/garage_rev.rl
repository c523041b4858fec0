# The garage in the headless game: idle readouts, a full rev until stamina
# runs out, and the wallet saved when the finger is lifted. A fresh bike earns
# 1 a tick, and the 121-frame run pays 12 ticks (the first after 0.5 s, then
# one every 8 frames), so the wallet ends 12 above the start money.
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
expect money = 12
print store TOP_SPEED
