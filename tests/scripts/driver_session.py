"""The headless driver as a child process, for the scripted checks: one command a line, one JSON
answer a command; an answer that is not ok fails the check with its command."""

import json
import subprocess


class DriverSession:
    def __init__(self, game, prefs, seed):
        self.proc = subprocess.Popen([game, "--headless", "--prefs", prefs, "--seed", str(seed)],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True)

    def ask(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        answer = json.loads(self.proc.stdout.readline())
        assert answer["ok"], (command, answer)
        return answer

    def quit(self):
        self.ask("quit")
        return self.proc.wait()
