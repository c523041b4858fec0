expect store MONEY = 100 # c
print text No#1

	 wait 0.025
hold 1e1
