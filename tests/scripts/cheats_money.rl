# The money entries change the wallet in memory: its label shows the new
# balance after the next systems' run and the wallet saves it as it saves any
# income. A balance the game cannot hold changes nothing (an error line in
# the log names the entry), and the gift stops at the int limit.
frames 2
tap OpenCheatMenuButton
cheat "Add money"
frames 1
expect money = 10500
expect text MoneyText = 10500
expect store MONEY = 10500
cheat "Set money" 250
frames 1
expect money = 250
expect text MoneyText = 250
expect store MONEY = 250
cheat "Set money" 99999999999
frames 1
expect money = 250
expect store MONEY = 250
cheat "Set money" 2147480000
cheat "Add money"
frames 1
expect money = 2147483647
expect text MoneyText = 2.1B
