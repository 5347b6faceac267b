-- The tasks that forms hand to the scheduler, as the scheduler reads them. The desktop keeps them and runs none.
CREATE TABLE KAVSCHEDULERTASK (
  ID INT IDENTITY(1, 1) PRIMARY KEY,
  SSOUSERID INT NOT NULL,  -- whose task it is
  DESCRIPTION NVARCHAR(500),
  TASKTYPE SMALLINT NOT NULL,
  RECORDDATE DATETIME NOT NULL,
  TASKJSON NVARCHAR(MAX) NOT NULL
)
