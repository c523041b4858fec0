# A star rating outside 1..5 for the prompts preset is a script error.
prompts answer rate 6
